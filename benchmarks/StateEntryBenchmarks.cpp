#include "support/RawVst3Module.h"
#include "support/rawhost/PluginInstance.h"

#include <benchmark/benchmark.h>
#include <public.sdk/source/common/memorystream.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The cost of a crafted state handed to the built module's component as a host hands it over, per
// megabyte of state: it must not grow faster than the state.
namespace
{
    using Bytes = std::vector<char>;
    constexpr size_t megabyte = 1024 * 1024;

    void appendText (Bytes& bytes, const std::string& text)
    {
        bytes.insert (bytes.end(), text.begin(), text.end());
        bytes.push_back (0);
    }

    void appendCount (Bytes& bytes, uint32_t count)
    {
        bytes.push_back (4);
        for (int i = 0; i < 4; ++i)
            bytes.push_back (static_cast<char> (count >> (8 * i)));
    }

    // A tree whose children the caller appends, as many as are given.
    void appendTreeHead (Bytes& bytes, const std::string& type, uint32_t numChildren)
    {
        appendText (bytes, type);
        bytes.push_back (0);
        appendCount (bytes, numChildren);
    }

    // Each shape fills a state of the given size; tag makes its names new to the framework's global
    // pool of names, as those of a state loaded once are.
    using Shape = std::function<Bytes (size_t size, const std::string& tag)>;

    Bytes distinctSiblings (size_t size, const std::string& tag)
    {
        Bytes bytes;
        appendTreeHead (bytes, "Param", 0x7fffffff);
        for (int i = 0; bytes.size() < size; ++i)
            appendTreeHead (bytes, tag + std::to_string (i), 0);

        return bytes;
    }

    Bytes deepNesting (size_t size, const std::string&)
    {
        Bytes bytes;
        while (bytes.size() < size)
            bytes.insert (bytes.end(), { 'n', 0, 0, 1, 1 });

        return bytes;
    }

    // Counts far beyond what the bytes hold: a tree's children, each a tree of the same name.
    Bytes hugeCounts (size_t size, const std::string&)
    {
        Bytes bytes;
        appendTreeHead (bytes, "Param", 0x7fffffff);
        while (bytes.size() < size)
            bytes.insert (bytes.end(), { 'a', 0, 0, 0 });

        return bytes;
    }

    // Trees of 256 properties each (a tree keeps no more), every name distinct.
    Bytes distinctPropertyNames (size_t size, const std::string& tag)
    {
        Bytes bytes;
        appendTreeHead (bytes, "Param", 0x7fffffff);
        for (int tree = 0; bytes.size() < size; ++tree)
        {
            appendText (bytes, "PARAM");
            appendCount (bytes, 256);
            for (int i = 0; i < 256; ++i)
            {
                appendText (bytes, tag + std::to_string (tree) + "_" + std::to_string (i));
                bytes.push_back (0); // no value
            }
            bytes.push_back (0); // no children
        }

        return bytes;
    }

    // A small state, then the framework's trailer around a private tree of distinct siblings.
    Bytes privateSiblings (size_t size, const std::string& tag)
    {
        Bytes bytes;
        appendTreeHead (bytes, "Param", 0);
        const auto privateTree = distinctSiblings (size - bytes.size() - 31, tag);

        for (int i = 0; i < 8; ++i)
            bytes.push_back (0);
        bytes.insert (bytes.end(), privateTree.begin(), privateTree.end());
        for (int i = 0; i < 8; ++i)
            bytes.push_back (static_cast<char> (uint64_t (privateTree.size()) >> (8 * i)));
        appendText (bytes, "JUCEPrivateData");
        bytes.pop_back();
        return bytes;
    }

    struct LoadedModule
    {
        RawVst3Module module { QEL_VST3_MODULE_FILE };
        Steinberg::IPtr<Steinberg::IPluginFactory> factory =
            module.isEntered() ? module.getFactory() : nullptr;
    };

    LoadedModule& loadedModule()
    {
        static LoadedModule loaded;
        return loaded;
    }

    void setState (benchmark::State& state, const Shape& shape)
    {
        auto& loaded = loadedModule();
        if (loaded.factory == nullptr)
        {
            state.SkipWithError ("the module did not load");
            return;
        }

        PluginInstance instance (*loaded.factory);
        const auto size = static_cast<size_t> (state.range (0)) * megabyte;
        static int round = 0;

        for (auto _ : state)
        {
            state.PauseTiming();
            auto bytes = shape (size, "r" + std::to_string (round++) + "_");
            Steinberg::MemoryStream stream (bytes.data(), static_cast<Steinberg::TSize> (bytes.size()));
            state.ResumeTiming();

            instance.getComponent().setState (&stream);
        }

        state.counters["s_per_MB"] =
            benchmark::Counter ((double) state.range (0),
                                benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    void registerShape (const char* name, Shape shape)
    {
        benchmark::RegisterBenchmark (name, [shape] (benchmark::State& state) { setState (state, shape); })
            ->Arg (1)
            ->Arg (4)
            ->Arg (16)
            // One load a repetition: a second load of the same names would find them in the pool.
            ->Iterations (1)
            ->Unit (benchmark::kMillisecond)
            ->UseRealTime();
    }
} // namespace

int main (int argc, char** argv)
{
    registerShape ("setState/distinctSiblings", distinctSiblings);
    registerShape ("setState/deepNesting", deepNesting);
    registerShape ("setState/hugeCounts", hugeCounts);
    registerShape ("setState/distinctPropertyNames", distinctPropertyNames);
    registerShape ("setState/privateSiblings", privateSiblings);

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
