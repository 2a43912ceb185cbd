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
    auto namesLeft = maxNames;
    return readTree (input, 0, namesLeft);
}

// The caller has a name left for the tree's type.
juce::ValueTree StateBlobReader::readTree (juce::InputStream& input, int depth, int& namesLeft)
{
    juce::MemoryOutputStream rawType;
    const auto type = readText (input, rawType);

    // Like the framework, only a type whose first byte is zero makes the tree invalid. A type whose
    // well-formed beginning is empty needs a name all the same: a tree with an empty type would be
    // saved as an invalid one.
    if (rawType.getDataSize() == 0)
        return {};

    juce::ValueTree tree { juce::Identifier (
        type.isNotEmpty() ? type : juce::String::charToString (replacementCharacter)) };
    --namesLeft;

    const auto numProperties = readCount (input);

    if (numProperties < 0)
        return tree;

    readProperties (input, tree, numProperties, namesLeft);
    readChildren (input, tree, readCount (input), depth, namesLeft);
    return tree;
}

void StateBlobReader::readProperties (juce::InputStream& input, juce::ValueTree& tree, int count,
                                      int& namesLeft)
{
    // Past the end, the framework's reader would only read empty names and skip them.
    for (int i = 0; i < count && ! input.isExhausted(); ++i)
    {
        // Each name costs a search of those before it: past the bounds, properties are read past.
        if (tree.getNumProperties() >= maxProperties || namesLeft <= 0)
        {
            skip (input, SkippedList::properties, count - i);
            return;
        }

        juce::MemoryOutputStream rawName;
        const auto name = readText (input, rawName);

        // Like the framework, a name whose first byte is zero has no value behind it.
        if (rawName.getDataSize() == 0)
            continue;

        const auto value = readVar (input, 0);

        if (name.isNotEmpty())
        {
            tree.setProperty (juce::Identifier (name), value, nullptr);
            --namesLeft;
        }
    }
}

void StateBlobReader::readChildren (juce::InputStream& input, juce::ValueTree& tree, int count, int depth,
                                    int& namesLeft)
{
    // Past the end, a child reads as invalid, which ends the list just as here.
    for (int i = 0; i < count && ! input.isExhausted(); ++i)
    {
        // Children below the deepest level or past the bound of names are read past whole, so that
        // what follows them is read in its place.
        if (depth >= maxDepth || namesLeft <= 0)
        {
            skip (input, SkippedList::trees, count - i);
            return;
        }

        auto child = readTree (input, depth + 1, namesLeft);

        if (! child.isValid())
            return;

        tree.appendChild (child, nullptr);
    }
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
    const auto numBytes = readCount (input);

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
            const auto count = readCount (input);

            if (depth >= maxDepth)
            {
                skip (input, SkippedList::values, count);
                return elements;
            }

            for (int i = 0; i < count && ! input.isExhausted(); ++i)
                elements.add (readVar (input, depth + 1));

            return elements;
        }

        default:
            input.skipNextBytes (numBytes - 1);
            return {};
    }
}

// Reads past count trees, properties or values as the framework would read them, keeping nothing.
// What is still to be read is held in a list of its own rather than on the call stack, so any depth
// can be passed.
void StateBlobReader::skip (juce::InputStream& input, SkippedList kind, int count)
{
    std::vector<Pending> pending { { kind, count } };

    while (! pending.empty() && ! input.isExhausted())
    {
        auto& top = pending.back();

        if (top.remaining <= 0)
        {
            // A skipped tree's properties are followed by its children.
            const auto finished = top.kind;
            pending.pop_back();

            if (finished == SkippedList::treeProperties)
                pending.push_back ({ SkippedList::trees, readCount (input) });

            continue;
        }

        --top.remaining;

        switch (top.kind)
        {
            case SkippedList::trees:
            {
                if (skipText (input) == 0)
                {
                    pending.pop_back(); // an invalid tree ends its list
                    break;
                }

                // A negative count of properties ends the tree before its children, as in the framework.
                const auto numProperties = readCount (input);

                if (numProperties >= 0)
                    pending.push_back ({ SkippedList::treeProperties, numProperties });

                break;
            }

            case SkippedList::treeProperties:
            case SkippedList::properties:
                if (skipText (input) > 0)
                    skipValue (input, pending);

                break;

            case SkippedList::values:
                skipValue (input, pending);
                break;
        }
    }
}

// Reads past one value; an array's elements are left for the caller's list.
void StateBlobReader::skipValue (juce::InputStream& input, std::vector<Pending>& pending)
{
    const auto numBytes = readCount (input);

    if (numBytes <= 0)
        return;

    switch (input.readByte())
    {
        case intMarker:
            input.skipNextBytes (4);
            break;
        case int64Marker:
        case doubleMarker:
            input.skipNextBytes (8);
            break;
        case boolTrueMarker:
        case boolFalseMarker:
            break;
        case arrayMarker:
            pending.push_back ({ SkippedList::values, readCount (input) });
            break;
        default: // text, binary data and unknown kinds: their size says how far
            input.skipNextBytes (numBytes - 1);
            break;
    }
}

// Reads up to and past the next zero byte; gives the number of bytes before it.
size_t StateBlobReader::skipText (juce::InputStream& input)
{
    size_t length = 0;

    while (input.readByte() != 0)
        ++length;

    return length;
}

// The framework's readCompressedInt, without its one overflow: for the bytes 84 00 00 00 80 it negates
// the most negative int. Here that gives the most negative int, which is what the overflow gives on
// every machine the module runs on.
int StateBlobReader::readCount (juce::InputStream& input)
{
    const auto sizeByte = static_cast<uint8_t> (input.readByte());
    const auto numBytes = sizeByte & 0x7f;

    if (sizeByte == 0 || numBytes > 4)
        return 0;

    uint8_t bytes[4] = {};

    if (input.read (bytes, numBytes) != numBytes)
        return 0;

    const auto magnitude = juce::ByteOrder::littleEndianInt (bytes);
    return static_cast<int> ((sizeByte & 0x80) != 0 ? 0u - magnitude : magnitude);
}
