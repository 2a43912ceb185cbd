#include "StateBlobReader.h"

namespace
{
    // The framework's markers for the values in its binary stream.
    enum Marker
    {
        intMarker = 1,
        boolTrueMarker = 2,
        boolFalseMarker = 3,
        doubleMarker = 4,
        stringMarker = 5,
        int64Marker = 6,
        arrayMarker = 7,
        binaryMarker = 8
    };
} // namespace

juce::ValueTree StateBlobReader::read (const void* data, size_t numBytes)
{
    juce::MemoryInputStream input (data, numBytes, false);
    return readTree (input, 0);
}

juce::ValueTree StateBlobReader::readTree (juce::InputStream& input, int depth)
{
    const auto type = input.readString();

    if (type.isEmpty())
        return {};

    juce::ValueTree tree { juce::Identifier (type) };

    const auto numProperties = input.readCompressedInt();

    if (numProperties < 0)
        return tree;

    // Past the end, the framework's reader would only read empty names and skip them.
    for (int i = 0; i < numProperties && ! input.isExhausted(); ++i)
    {
        const auto name = input.readString();

        if (name.isNotEmpty())
            tree.setProperty (juce::Identifier (name), readVar (input, 0), nullptr);
    }

    const auto numChildren = input.readCompressedInt();

    // Past the end, a child reads as invalid, which ends the list just as here.
    for (int i = 0; i < numChildren && ! input.isExhausted() && depth < maxDepth; ++i)
    {
        auto child = readTree (input, depth + 1);

        if (! child.isValid())
            break;

        tree.appendChild (child, nullptr);
    }

    return tree;
}

juce::var StateBlobReader::readVar (juce::InputStream& input, int depth)
{
    const auto numBytes = input.readCompressedInt();

    if (numBytes <= 0)
        return {};

    switch (input.readByte())
    {
        case intMarker:
            return input.readInt();
        case int64Marker:
            return input.readInt64();
        case boolTrueMarker:
            return true;
        case boolFalseMarker:
            return false;
        case doubleMarker:
            return input.readDouble();

        case stringMarker:
        {
            juce::MemoryOutputStream text;
            text.writeFromInputStream (input, numBytes - 1);
            return text.toUTF8();
        }

        case binaryMarker:
        {
            // Only as many bytes as are really there, whatever the size claims.
            const auto available = juce::jmax ((juce::int64) 0, input.getNumBytesRemaining());
            juce::MemoryBlock block ((size_t) juce::jmin ((juce::int64) numBytes - 1, available));
            block.setSize ((size_t) input.read (block.getData(), (int) block.getSize()));
            return block;
        }

        case arrayMarker:
        {
            juce::Array<juce::var> elements;
            const auto count = input.readCompressedInt();

            for (int i = 0; i < count && ! input.isExhausted() && depth < maxDepth; ++i)
                elements.add (readVar (input, depth + 1));

            return elements;
        }

        default:
            input.skipNextBytes (numBytes - 1);
            return {};
    }
}
