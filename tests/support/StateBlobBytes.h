#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <string>
#include <vector>

// Blobs of the framework's binary value-tree stream written byte by byte, as a crafted state would be.
namespace stateblob
{
    using Bytes = std::vector<uint8_t>;

    // Text and its terminating zero, as a type or a property's name.
    inline void appendText (Bytes& bytes, const std::string& text)
    {
        bytes.insert (bytes.end(), text.begin(), text.end());
        bytes.push_back (0);
    }

    // A count in four bytes.
    inline void appendCount (Bytes& bytes, int count)
    {
        bytes.push_back (4);
        for (int i = 0; i < 4; ++i)
            bytes.push_back ((uint8_t) (count >> (8 * i)));
    }

    inline void appendIntValue (Bytes& bytes, int value)
    {
        bytes.insert (bytes.end(), { 1, 5, 1 }); // five bytes: the int marker and the int
        for (int i = 0; i < 4; ++i)
            bytes.push_back ((uint8_t) (value >> (8 * i)));
    }

    inline void appendTree (Bytes& bytes, const juce::ValueTree& tree)
    {
        juce::MemoryOutputStream stream;
        tree.writeToStream (stream);
        const auto* data = static_cast<const uint8_t*> (stream.getData());
        bytes.insert (bytes.end(), data, data + stream.getDataSize());
    }

    // The store's child for one parameter.
    inline void appendParamChild (Bytes& bytes, const std::string& id, double value)
    {
        appendTree (bytes, juce::ValueTree ("PARAM", { { "id", juce::String (id) }, { "value", value } }));
    }
} // namespace stateblob
