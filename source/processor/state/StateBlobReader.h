#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

// Reads the framework's binary value-tree stream from a saved state that came from outside.
// It gives the same tree as juce::ValueTree::readFromData for every blob whose counts its own bytes
// can meet and whose text is well-formed UTF-8, but it never trusts a count: loops end where the
// data ends, nothing is reserved ahead of the data, and nesting deeper than any real state is cut
// off: what lies deeper is read past whole, and kept out of the tree. So a crafted blob costs time
// and memory in proportion to its size, and cannot exhaust the stack. Text, a tree's type included,
// keeps only its well-formed beginning, so that what is read saves back as itself.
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
    // The name given to a tree whose type has no well-formed beginning (U+FFFD, the replacement character).
    static constexpr juce::juce_wchar replacementCharacter = 0xfffd;

    // What is still to be read past: so many trees, properties of a tree, or values of an array.
    enum class SkippedList
    {
        trees,
        properties,
        values
    };

    struct Pending
    {
        SkippedList kind;
        int remaining;
    };

    static juce::ValueTree readTree (juce::InputStream& input, int depth);
    static juce::var readVar (juce::InputStream& input, int depth);
    static juce::String readText (juce::InputStream& input, juce::MemoryOutputStream& bytes);
    static void skip (juce::InputStream& input, SkippedList kind, int count);
    static void skipValue (juce::InputStream& input, std::vector<Pending>& pending);
    static size_t skipText (juce::InputStream& input);
};
