#include "processor/state/StateBlobReader.h"
#include "support/StateBlobBytes.h"

#include <gtest/gtest.h>

#include <string>

// The reader makes a bounded number of names in one read, reads past the rest in their place, and
// reads every count without overflow.
using namespace stateblob;

namespace
{
    // The bytes 84 00 00 00 80: a negative count of four bytes whose magnitude is 2^31.
    const Bytes mostNegativeCount = { 0x84, 0, 0, 0, 0x80 };

    juce::ValueTree readBlob (const Bytes& blob)
    {
        return StateBlobReader::read (blob.data(), blob.size());
    }

    // The trees and properties of a tree, each of which is a name.
    int countNames (const juce::ValueTree& tree)
    {
        auto names = 1 + tree.getNumProperties();
        for (const auto& child : tree)
            names += countNames (child);

        return names;
    }

    // A tree of the given type with the given number of properties of no value, open for its children.
    void appendTreeHead (Bytes& bytes, const std::string& type, int numProperties, int numChildren)
    {
        appendText (bytes, type);
        appendCount (bytes, numProperties);
        for (int i = 0; i < numProperties; ++i)
        {
            appendText (bytes, type + "." + std::to_string (i));
            bytes.push_back (0);
        }
        appendCount (bytes, numChildren);
    }

    Bytes valueBytes (const juce::var& value)
    {
        juce::MemoryOutputStream stream;
        value.writeToStream (stream);
        const auto* data = static_cast<const uint8_t*> (stream.getData());
        return { data, data + stream.getDataSize() };
    }

    void expectAmpChildOnly (const juce::ValueTree& tree)
    {
        ASSERT_EQ (tree.getNumChildren(), 1);
        EXPECT_EQ (tree.getChild (0)["id"].toString(), "amp");
        EXPECT_EQ ((double) tree.getChild (0)["value"], 1.5);
    }
} // namespace

TEST (StateBlobBounds, ABlobOfVeryManyDistinctNamesKeepsOnlyTheBoundedNumberOfThem)
{
    // Siblings; trees of many properties each; wide trees at every kept depth.
    Bytes siblings;
    appendTreeHead (siblings, "Param", 0, 100000);
    for (int i = 0; i < 100000; ++i)
        appendTreeHead (siblings, "c" + std::to_string (i), 0, 0);

    Bytes manyProperties;
    appendTreeHead (manyProperties, "Param", 0, 1000);
    for (int i = 0; i < 1000; ++i)
        appendTreeHead (manyProperties, "c" + std::to_string (i), 100, 0);

    Bytes wideAtEveryDepth;
    for (int level = 0; level < StateBlobReader::maxDepth; ++level)
    {
        appendTreeHead (wideAtEveryDepth, "level" + std::to_string (level), 0, 1000);
        for (int i = 1; i < 1000; ++i)
            appendTreeHead (wideAtEveryDepth, std::to_string (level) + "." + std::to_string (i), 0, 0);
    }

    for (const auto* blob : { &siblings, &manyProperties, &wideAtEveryDepth })
        EXPECT_EQ (countNames (readBlob (*blob)), StateBlobReader::maxNames) << blob->size();

    // The first ones are kept, in their order.
    const auto kept = readBlob (siblings);
    ASSERT_EQ (kept.getNumChildren(), StateBlobReader::maxNames - 1);
    for (int i = 0; i < kept.getNumChildren(); ++i)
        ASSERT_EQ (kept.getChild (i).getType().toString().toStdString(), "c" + std::to_string (i));
}

// Past the bound of a tree's properties, the rest are read past without names, whatever their values
// hold, and the tree's children are read after them.
TEST (StateBlobBounds, WhatFollowsPropertiesReadPastIsReadInItsPlace)
{
    const Bytes values[] = {
        valueBytes (7),
        valueBytes (juce::int64 (1) << 40),
        valueBytes (2.5),
        valueBytes (false),
        valueBytes ("\x01\x01text"),
        valueBytes (juce::var (juce::MemoryBlock ("\0\x01\x01\0", 4))),
        valueBytes (
            juce::Array<juce::var> { 1, "two", juce::Array<juce::var> { 3.0, juce::Array<juce::var>() } }),
        { 1, 4, 9, 1, 1, 0 },             // a kind the framework does not know, three bytes long
        mostNegativeCount,                // a size below zero: no value
        { 1, 6, 7, 0x84, 0, 0, 0, 0x80 }, // an array of a count below zero: no elements
    };

    for (const auto& value : values)
    {
        Bytes blob;
        appendText (blob, "Param");
        appendCount (blob, StateBlobReader::maxProperties + 1);
        for (int i = 0; i < StateBlobReader::maxProperties; ++i)
        {
            appendText (blob, "p" + std::to_string (i));
            appendIntValue (blob, i);
        }
        appendText (blob, "odd");
        blob.insert (blob.end(), value.begin(), value.end());
        appendCount (blob, 1);
        appendParamChild (blob, "amp", 1.5);

        const auto tree = readBlob (blob);
        EXPECT_EQ (tree.getNumProperties(), StateBlobReader::maxProperties);
        EXPECT_FALSE (tree.hasProperty ("odd"));
        expectAmpChildOnly (tree);
    }
}

// The framework's own reader negates the most negative count, an overflow. Read here, such a count is
// below zero like every other with its sign bit set: a tree's properties end it, children and array
// elements are none, a value is none.
TEST (StateBlobBounds, TheMostNegativeCountReadsAsACountBelowZero)
{
    Bytes noProperties;
    appendText (noProperties, "Param");
    noProperties.insert (noProperties.end(), mostNegativeCount.begin(), mostNegativeCount.end());
    appendCount (noProperties, 0);
    appendCount (noProperties, 1);
    appendParamChild (noProperties, "amp", 1.5);
    const auto ended = readBlob (noProperties);
    EXPECT_EQ (ended.getType().toString(), "Param");
    EXPECT_EQ (ended.getNumProperties(), 0);
    EXPECT_EQ (ended.getNumChildren(), 0);

    Bytes noChildren;
    appendText (noChildren, "Param");
    appendCount (noChildren, 0);
    noChildren.insert (noChildren.end(), mostNegativeCount.begin(), mostNegativeCount.end());
    appendParamChild (noChildren, "amp", 1.5);
    EXPECT_EQ (readBlob (noChildren).getNumChildren(), 0);

    // A value of that size, then an array of that many elements, then the children.
    Bytes values;
    appendText (values, "Param");
    appendCount (values, 2);
    appendText (values, "none");
    values.insert (values.end(), mostNegativeCount.begin(), mostNegativeCount.end());
    appendText (values, "empty");
    values.insert (values.end(), { 1, 6, 7, 0x84, 0, 0, 0, 0x80 });
    appendCount (values, 1);
    appendParamChild (values, "amp", 1.5);
    const auto tree = readBlob (values);
    EXPECT_TRUE (tree.hasProperty ("none"));
    EXPECT_TRUE (tree["none"].isVoid());
    ASSERT_TRUE (tree["empty"].isArray());
    EXPECT_EQ (tree["empty"].size(), 0);
    expectAmpChildOnly (tree);

    // Below the deepest level kept: a tree of that many properties ends there.
    Bytes deep;
    appendTreeHead (deep, "Param", 0, 2);
    for (int level = 0; level < StateBlobReader::maxDepth; ++level)
        appendTreeHead (deep, "n", 0, 1);
    appendText (deep, "n");
    deep.insert (deep.end(), mostNegativeCount.begin(), mostNegativeCount.end());
    appendParamChild (deep, "amp", 1.5);
    const auto read = readBlob (deep);
    ASSERT_EQ (read.getNumChildren(), 2);
    EXPECT_EQ (read.getChild (1)["id"].toString(), "amp");
}

// Counts are written in one to four bytes with a sign bit; every other count reads as the framework
// reads it.
TEST (StateBlobBounds, CountsOfEveryWidthAndSignReadAsTheFrameworkReadsThem)
{
    const Bytes counts[] = {
        { 0 },
        { 1, 2 },
        { 2, 2, 0 },
        { 3, 2, 0, 0 },
        { 4, 2, 0, 0, 0 },
        { 0x81, 2 },
        { 0x84, 0xff, 0xff, 0xff, 0xff },
        { 4, 0xff, 0xff, 0xff, 0xff },
        { 5, 2, 0, 0, 0, 0 },
        { 0x85 },
    };

    for (const auto& count : counts)
    {
        // The count as that of the properties, then two properties and a child.
        Bytes blob;
        appendText (blob, "Param");
        blob.insert (blob.end(), count.begin(), count.end());
        for (const auto* name : { "a", "b" })
        {
            appendText (blob, name);
            appendIntValue (blob, 3);
        }
        appendCount (blob, 1);
        appendParamChild (blob, "amp", 1.5);

        const auto framework = juce::ValueTree::readFromData (blob.data(), blob.size());
        EXPECT_TRUE (readBlob (blob).isEquivalentTo (framework)) << framework.toXmlString();
    }
}
