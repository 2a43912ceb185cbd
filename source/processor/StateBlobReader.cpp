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

    // The number of leading bytes that form well-formed UTF-8, up to the first zero byte.
    size_t wellFormedUtf8Length (const uint8_t* bytes, size_t size)
    {
        size_t i = 0;

        while (i < size && bytes[i] != 0)
        {
            const auto lead = bytes[i];

            if (lead < 0x80)
            {
                ++i;
                continue;
            }

            size_t extra = 0;
            uint8_t low = 0x80, high = 0xbf; // the range of the second byte

            if (lead >= 0xc2 && lead <= 0xdf)
            {
                extra = 1;
            }
            else if (lead >= 0xe0 && lead <= 0xef)
            {
                extra = 2;
                low = lead == 0xe0 ? 0xa0 : 0x80;  // no overlong forms
                high = lead == 0xed ? 0x9f : 0xbf; // no surrogates
            }
            else if (lead >= 0xf0 && lead <= 0xf4)
            {
                extra = 3;
                low = lead == 0xf0 ? 0x90 : 0x80;  // no overlong forms
                high = lead == 0xf4 ? 0x8f : 0xbf; // nothing above U+10FFFF
            }
            else
            {
                break;
            }

            if (size - i <= extra || bytes[i + 1] < low || bytes[i + 1] > high)
                break;

            for (size_t k = 2; k <= extra; ++k)
                if ((bytes[i + k] & 0xc0) != 0x80)
                    return i;

            i += 1 + extra;
        }

        return i;
    }

    // The framework's strings take their bytes on trust, and its conversions and its writer assume
    // them well-formed: malformed text would be saved short or without its terminator, or overrun
    // a buffer when converted. So text read from a blob keeps only its well-formed beginning.
    juce::String wellFormedText (const juce::MemoryOutputStream& bytes)
    {
        const auto* data = static_cast<const uint8_t*> (bytes.getData());
        const auto length = wellFormedUtf8Length (data, bytes.getDataSize());
        return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) length);
    }
} // namespace

juce::ValueTree StateBlobReader::read (const void* data, size_t numBytes)
{
    juce::MemoryInputStream input (data, numBytes, false);
    return readTree (input, 0);
}

juce::ValueTree StateBlobReader::readTree (juce::InputStream& input, int depth)
{
    const auto type = readText (input);

    if (type.isEmpty())
        return {};

    juce::ValueTree tree { juce::Identifier (type) };

    const auto numProperties = input.readCompressedInt();

    if (numProperties < 0)
        return tree;

    // Past the end, the framework's reader would only read empty names and skip them.
    for (int i = 0; i < numProperties && ! input.isExhausted(); ++i)
    {
        juce::MemoryOutputStream rawName;
        const auto name = readText (input, rawName);

        // Like the framework, a name whose first byte is zero has no value behind it.
        if (rawName.getDataSize() == 0)
            continue;

        const auto value = readVar (input, 0);

        // Each name costs a search of those before it: past the bound, properties are read and dropped.
        if (name.isNotEmpty() && tree.getNumProperties() < maxProperties)
            tree.setProperty (juce::Identifier (name), value, nullptr);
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

juce::String StateBlobReader::readText (juce::InputStream& input)
{
    juce::MemoryOutputStream bytes;
    return readText (input, bytes);
}

// Reads up to and past the next zero byte, as the framework's readString does.
juce::String StateBlobReader::readText (juce::InputStream& input, juce::MemoryOutputStream& bytes)
{
    for (auto c = input.readByte(); c != 0; c = input.readByte())
        bytes.writeByte (c);

    return wellFormedText (bytes);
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
            return wellFormedText (text);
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
