#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

// Reads the framework's binary value-tree stream from a saved state that came from outside.
// It gives the same tree as juce::ValueTree::readFromData for every blob whose counts its own bytes
// can meet and whose text is well-formed UTF-8, but it never trusts a count: loops end where the
// data ends, nothing is reserved ahead of the data, and nesting deeper than any real state is cut
// off: what lies deeper is read past whole, and kept out of the tree. The same holds for trees and
// properties beyond a bound for the whole read. So a crafted blob costs time and memory in
// proportion to its size, and cannot exhaust the stack. Text, a tree's type included, keeps only its
// well-formed beginning, so that what is read saves back as itself.
class StateBlobReader
{
public:
    // A real state has two levels; anything near this is crafted.
    static constexpr int maxDepth = 32;

    // A real tree has at most two properties. The framework's property set searches its names one
    // by one, so without a bound a blob of many names would cost time in the square of its size.
    static constexpr int maxProperties = 256;

    // A real state has seven trees of at most two properties each. Every type and property name
    // becomes an identifier in the framework's global pool, kept sorted, so that each new name moves
    // those after it: a blob of many distinct names would cost time in the square of its size. One
    // read makes at most this many; the trees and properties past it are read past without names.
    static constexpr int maxNames = 4096;

    static juce::ValueTree read (const void* data, size_t numBytes);

private:
    // The name given to a tree whose type has no well-formed beginning (U+FFFD, the replacement character).
    static constexpr juce::juce_wchar replacementCharacter = 0xfffd;

    // What is still to be read past: so many trees, properties of a tree, or values of an array.
    enum class SkippedList
    {
        trees,
        treeProperties, // a skipped tree's, which its children follow
        properties,
        values
    };

    struct Pending
    {
        SkippedList kind;
        int remaining;
    };

    static juce::ValueTree readTree (juce::InputStream& input, int depth, int& namesLeft);
    static void readProperties (juce::InputStream& input, juce::ValueTree& tree, int count, int& namesLeft);
    static void readChildren (juce::InputStream& input, juce::ValueTree& tree, int count, int depth,
                              int& namesLeft);
    static juce::var readVar (juce::InputStream& input, int depth);
    static juce::String readText (juce::InputStream& input, juce::MemoryOutputStream& bytes);
    static void skip (juce::InputStream& input, SkippedList kind, int count);
    static void skipValue (juce::InputStream& input, std::vector<Pending>& pending);
    static size_t skipText (juce::InputStream& input);
    static int readCount (juce::InputStream& input);
};
