#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Reads the framework's binary value-tree stream from a saved state that came from outside.
// It gives the same tree as juce::ValueTree::readFromData for every blob whose counts its own bytes
// can meet and whose text is well-formed UTF-8, but it never trusts a count: loops end where the
// data ends, nothing is reserved ahead of the data, and nesting deeper than any real state is cut
// off. So a crafted blob costs time and memory in proportion to its size, and cannot exhaust the
// stack. Text keeps only its well-formed beginning, so that what is read saves back as itself.
class StateBlobReader
{
public:
    // A real state has two levels; anything near this is crafted.
    static constexpr int maxDepth = 32;

    // A real tree has at most two properties. The framework's property set searches its names one
    // by one, so without a bound a blob of many names would cost time in the square of its size.
    static constexpr int maxProperties = 256;

    static juce::ValueTree read (const void* data, size_t numBytes);

private:
    static juce::ValueTree readTree (juce::InputStream& input, int depth);
    static juce::var readVar (juce::InputStream& input, int depth);
    static juce::String readText (juce::InputStream& input);
    static juce::String readText (juce::InputStream& input, juce::MemoryOutputStream& bytes);
};
