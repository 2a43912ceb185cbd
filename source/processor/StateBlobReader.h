#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Reads the framework's binary value-tree stream from a saved state that came from outside.
// It gives the same tree as juce::ValueTree::readFromData for every blob whose counts its own bytes
// can meet, but it never trusts a count: loops end where the data ends, nothing is reserved ahead
// of the data, and nesting deeper than any real state is cut off. So a crafted blob costs time
// and memory in proportion to its size, and cannot exhaust the stack.
class StateBlobReader
{
public:
    // A real state has two levels; anything near this is crafted.
    static constexpr int maxDepth = 32;

    static juce::ValueTree read (const void* data, size_t numBytes);

private:
    static juce::ValueTree readTree (juce::InputStream& input, int depth);
    static juce::var readVar (juce::InputStream& input, int depth);
};
