// Writes the component fuzzer's seed corpus: states that the built module's component saves, as a
// host gets them (the processor's state and the framework's private-data trailer), and two trailers
// made by hand around a real state.
// Usage: QELSeedComponentStates <folder>

#include "LoadedEffect.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

using namespace Steinberg;

namespace
{
    using Bytes = std::vector<char>;

    // The framework's trailer: [int64 0][private tree][uint64 size of the tree][its identifier].
    const std::string trailerIdentifier = "JUCEPrivateData";

    bool write (const Bytes& bytes, const std::string& file)
    {
        std::ofstream out (file, std::ios::binary);
        out.write (bytes.data(), static_cast<std::streamsize> (bytes.size()));
        return ! bytes.empty() && out.good();
    }

    void append (Bytes& bytes, const std::string& text)
    {
        bytes.insert (bytes.end(), text.begin(), text.end());
    }

    void appendUint64 (Bytes& bytes, uint64_t value)
    {
        for (int i = 0; i < 8; ++i)
            bytes.push_back (static_cast<char> ((value >> (8 * i)) & 0xff)); // little endian, as saved
    }

    // A saved state cut into the processor's own part and the trailer's private tree; both empty if
    // the state does not end in a sound trailer.
    std::pair<Bytes, Bytes> split (const Bytes& state)
    {
        const auto suffix = trailerIdentifier.size() + 8;
        if (state.size() < suffix + 8
            || ! std::equal (trailerIdentifier.begin(), trailerIdentifier.end(),
                             state.end() - (std::ptrdiff_t) trailerIdentifier.size()))
            return {};

        uint64_t treeSize = 0;
        std::memcpy (&treeSize, state.data() + state.size() - suffix, sizeof (treeSize));
        if (treeSize == 0 || treeSize > state.size() - suffix - 8)
            return {};

        const auto treeEnd = state.end() - (std::ptrdiff_t) suffix;
        const auto treeStart = treeEnd - (std::ptrdiff_t) treeSize;
        return { { state.begin(), treeStart - 8 }, { treeStart, treeEnd } };
    }

    Bytes withTrailer (Bytes state, const Bytes& privateTree, uint64_t sizeField)
    {
        appendUint64 (state, 0);
        state.insert (state.end(), privateTree.begin(), privateTree.end());
        appendUint64 (state, sizeField);
        append (state, trailerIdentifier);
        return state;
    }

    // The private tree with children nested depth levels deep, in the framework's tree format: type
    // name, property count, properties, child count, children, each count a length byte and then
    // little-endian bytes. The tree as written has no children: it ends in a zero count.
    Bytes nested (Bytes tree, int depth)
    {
        if (tree.empty())
            return tree;

        tree.pop_back();

        for (int level = 0; level < depth; ++level)
            append (tree, std::string ("\x01\x01"
                                       "a")
                              + '\0' + '\0');

        tree.push_back ('\0');
        return tree;
    }

    Bytes stateAfter (PluginInstance& instance, const std::vector<std::pair<Vst::ParamID, double>>& changes)
    {
        for (const auto& [id, value] : changes)
            instance.setParameter (id, value);

        PluginInstance::Channels block (2, std::vector<float> (LoadedEffect::blockSize, 0.25f));
        instance.process (block);
        return instance.getState();
    }

    Vst::ParamID hostBypassId (PluginInstance& instance)
    {
        for (const auto& info : instance.getParameters())
            if ((info.flags & Vst::ParameterInfo::kIsBypass) != 0)
                return info.id;

        return Vst::kNoParamId;
    }
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: QELSeedComponentStates <folder>\n";
        return 2;
    }

    const std::string folder = std::string (argv[1]) + "/";
    bool ok = true;
    Bytes defaults;

    {
        LoadedEffect effect;
        auto* instance = effect.getInstance();
        if (instance == nullptr)
        {
            std::cerr << "the module " QEL_VST3_MODULE_FILE " did not load\n";
            return 1;
        }

        defaults = instance->getState();
        ok &= write (defaults, folder + "defaults");

        // Every parameter of the effect away from its default, in host order.
        const auto parameters = instance->getParameters();
        const double values[] = { 0.72, 0.3, 0.55, 0.9, 1.0, 1.0 };
        std::vector<std::pair<Vst::ParamID, double>> changes;
        for (size_t i = 0; i < std::size (values) && i < parameters.size(); ++i)
            changes.emplace_back (parameters[i].id, values[i]);
        ok &= write (stateAfter (*instance, changes), folder + "changed-parameters");

        ok &= write (stateAfter (*instance, { { hostBypassId (*instance), 1.0 } }), folder + "host-bypass");
    }

    // A trailer whose size field reaches far before the state's start.
    const auto [ownPart, privateTree] = split (defaults);
    ok &= ! privateTree.empty();
    ok &= write (withTrailer (ownPart, privateTree, (uint64_t { 1 } << 40) + 100),
                 folder + "trailer-size-too-large");

    // A sound trailer around a private section with nested children.
    const auto deep = nested (privateTree, 32);
    ok &= write (withTrailer (ownPart, deep, deep.size()), folder + "trailer-nested-private");

    return ok ? 0 : 1;
}
