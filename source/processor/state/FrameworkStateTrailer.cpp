/*
 * Rewrites a state from outside so that the trailer at its end is one this file has built.
 * findTrailer checks for the marker and that the stored size fits inside the state. forFramework
 * then cuts off a fitting trailer and appends a fresh one through appendTrailer. Its private tree
 * comes from hostBypassTree and holds only the bypass, read with the bounded StateBlobReader. A
 * missing or ill-fitting trailer leaves the whole state in place and gains an empty trailer.
 */
#include "FrameworkStateTrailer.h"

#include "StateBlobReader.h"

#include <cstring>

namespace
{
    // Builds the value from the last byte down, so bytes[0] ends up lowest: 01 followed by seven
    // zero bytes gives 1.
    uint64_t readLittleEndian64 (const uint8_t* bytes)
    {
        uint64_t value = 0;

        for (int i = 8; --i >= 0;)
            value = (value << 8) | bytes[i];

        return value;
    }

    void appendLittleEndian64 (std::vector<uint8_t>& bytes, uint64_t value)
    {
        for (int i = 0; i < 8; ++i)
            bytes.push_back (static_cast<uint8_t> (value >> (8 * i)));
    }
} // namespace

std::vector<uint8_t> FrameworkStateTrailer::forFramework (std::vector<uint8_t> state)
{
    Trailer trailer;
    std::vector<uint8_t> privateTree;

    if (findTrailer (state, trailer))
    {
        // Like the framework, an empty private tree leaves the bypass alone.
        if (trailer.privateSize > 0)
            privateTree = hostBypassTree (state.data() + trailer.privateStart, trailer.privateSize);

        // privateStart - 8 is where the zero before the tree begins, so only the processor's part
        // is kept; findTrailer's size check keeps privateStart at 8 or more.
        state.resize (trailer.privateStart - 8);
    }

    appendTrailer (state, privateTree);
    return state;
}

bool FrameworkStateTrailer::findTrailer (const std::vector<uint8_t>& state, Trailer& found)
{
    const auto total = state.size();

    if (total < frameSize || std::memcmp (state.data() + total - markerSize, marker, markerSize) != 0)
        return false;

    // The size sits just before the marker: in a 40-byte state ending in the 15-byte marker, it is
    // read from bytes 17 to 24.
    const auto sizeAt = total - markerSize - 8;
    const auto privateSize = readLittleEndian64 (state.data() + sizeAt);

    // A size that leaves no room for the zero before the tree is no trailer's.
    if (privateSize > total - frameSize)
        return false;

    found.privateSize = static_cast<size_t> (privateSize);
    found.privateStart = sizeAt - found.privateSize;
    return true;
}

// A fresh private tree holding the one value that the framework takes from the one given.
std::vector<uint8_t> FrameworkStateTrailer::hostBypassTree (const uint8_t* privateTree, size_t size)
{
    const juce::Identifier bypass ("Bypass");
    const auto read = StateBlobReader::read (privateTree, size);

    juce::ValueTree tree ((juce::Identifier (marker)));
    // A missing Bypass property reads as false, so the new tree always carries one.
    tree.setProperty (bypass, static_cast<bool> (read.getProperty (bypass, juce::var (false))), nullptr);

    juce::MemoryOutputStream written;
    tree.writeToStream (written);
    const auto* data = static_cast<const uint8_t*> (written.getData());
    return { data, data + written.getDataSize() };
}

void FrameworkStateTrailer::appendTrailer (std::vector<uint8_t>& bytes,
                                           const std::vector<uint8_t>& privateTree)
{
    bytes.reserve (bytes.size() + frameSize + privateTree.size());
    appendLittleEndian64 (bytes, 0);
    bytes.insert (bytes.end(), privateTree.begin(), privateTree.end());
    appendLittleEndian64 (bytes, privateTree.size());
    bytes.insert (bytes.end(), marker, marker + markerSize);
}
