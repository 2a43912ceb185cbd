#include "processor/state/StateBlobReader.h"
#include "support/ProcessorFixture.h"
#include "support/SaveState.h"
#include "support/StateBlobBytes.h"

#include <limits>
#include <string>
#include <vector>

// Blobs that the state fuzzer (fuzz/StateFuzzer.cpp) found to break a promise, kept so that the
// mends stay. Whatever a restore reads, the state saved after it must restore to the same bytes.
using StateFuzzFindings = ProcessorFixture;

namespace
{
    using namespace stateblob;

    void restore (ZarnAudioProcessor& processor, const void* data, size_t size)
    {
        processor.setStateInformation (data, (int) size);
    }

    Bytes fromBase64 (const char* text)
    {
        juce::MemoryOutputStream stream;
        juce::Base64::convertFromBase64 (stream, text);
        const auto* data = static_cast<const uint8_t*> (stream.getData());
        return { data, data + stream.getDataSize() };
    }

    // Restores a blob into a new processor and checks that what it then saves restores to itself.
    void expectSavedStateRestoresToItself (const Bytes& blob)
    {
        ZarnAudioProcessor first;
        restore (first, blob.data(), blob.size());
        const auto saved = save (first);

        ZarnAudioProcessor second;
        restore (second, saved.getData(), saved.getSize());
        EXPECT_EQ (save (second), saved);
    }
} // namespace

// The framework writes a name as many bytes as its decoded characters need, so a name that is not
// well-formed UTF-8 was saved short or without its terminator, and the next load misread the rest.
TEST_F (StateFuzzFindings, NamesThatAreNotWellFormedUtf8KeepTheirWellFormedBeginning)
{
    struct Case
    {
        std::string raw, kept;
    };
    const Case cases[] = {
        { "\xf0", "" },                                    // a four-byte sequence cut off
        { "ab\xe2\x82", "ab" },                            // a three-byte sequence cut off
        { std::string ("ab\xc0\x80") + "cd", "ab" },       // an overlong zero
        { "\xc1\xbf", "" },                                // an overlong DEL
        { "x\xed\xa0\x80", "x" },                          // a surrogate
        { "\xf4\x90\x80\x80", "" },                        // above U+10FFFF
        { "\xbe", "" },                                    // a lone continuation byte
        { "\xc3\xa9t\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e", // well-formed: kept exactly
          "\xc3\xa9t\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e" },
    };

    for (const auto& c : cases)
    {
        // "Param" with the odd name (value 5) and then "x" (value 7); no children.
        Bytes blob;
        appendText (blob, "Param");
        appendCount (blob, 2);
        appendText (blob, c.raw);
        appendIntValue (blob, 5);
        appendText (blob, "y");
        appendIntValue (blob, 7);
        appendCount (blob, 0);

        ZarnAudioProcessor restored;
        restore (restored, blob.data(), blob.size());
        const auto& tree = restored.parameters.state;

        EXPECT_EQ ((int) tree["y"], 7) << c.kept;
        if (c.kept.empty())
            EXPECT_EQ (tree.getNumProperties(), 1);
        else
            EXPECT_EQ (
                (int) tree[juce::Identifier (juce::String::fromUTF8 (c.kept.data(), (int) c.kept.size()))],
                5);

        expectSavedStateRestoresToItself (blob);
    }
}

TEST_F (StateFuzzFindings, TypesAndTextValuesThatAreNotWellFormedUtf8KeepTheirWellFormedBeginning)
{
    // A child whose type is a cut-off sequence is a child all the same, as in the framework: only a
    // type whose first byte is zero ends the list. With nothing well-formed left, its type is U+FFFD.
    Bytes blob;
    appendText (blob, "Pr\xc3");
    appendCount (blob, 1);
    appendText (blob, "s");
    blob.insert (blob.end(), { 1, 6, 5, 'o', 'k', 0xe2, 0x82, 0 }); // a string value cut off
    appendCount (blob, 2);
    appendText (blob, "\xe2\x82");
    blob.insert (blob.end(), { 0, 0 });
    appendParamChild (blob, "amp", 1.5);

    set (ParameterIds::input, 0.3f);
    restore (processor, blob.data(), blob.size());
    const auto& tree = processor.parameters.state;

    EXPECT_EQ (tree.getType().toString(), "Pr");
    EXPECT_EQ (tree["s"].toString(), "ok");
    EXPECT_EQ (tree.getChild (0).getType().toString(), juce::String::charToString (0xfffd));
    EXPECT_FLOAT_EQ (raw (ParameterIds::input), 1.5f);
    expectSavedStateRestoresToItself (blob);
}

TEST_F (StateFuzzFindings, FoundBlobsRestoreToThemselves)
{
    // As the fuzzer wrote them, base64: each once saved a state that did not read back as itself.
    const char* found[] = {
        "UHJlc2V0AAABBlBBUkFNAAECaWQAAQUFYW1wAHZhbHVlAAEJBAAAAAAAAPg/AFBBUkFNAAECaWQAAQgFYnV0dG9uAHZhbHVl"
        "AAEJBAAAAAAAAAAAAFBBUkFNAAECaWQAAQgFYnlwYXNzAHZhbHVlAAEJBAAAAAAAAAAAAFBBUkEBAE0CaWQAAQQFZDMAdmFs"
        "dWUAAQkEAAAAAAAA8D8AUEFSQU0AAQJpZAABBwVkaXNzbAB2YWx1ZQABCQQAAAAAAADwPwBQQVJBTQABAmlkAAEGBW1ha2UA"
        "dmFsdWUAAQkEAAAAAAAA8D8A",
        "UGFyYW1QjpqMmnQAAAEGUEFSQU0AAQJpZAABBQVhbXAAdmFsdWUAAQkEAAAAAAAA+D8AUEFSQU0AAQJpZAABCAAAAAAAAABQ"
        "QUJBTQABAmlkAAEEoMIXAGBgAAAFZDMAdmFsdWUAAQkEAAAAAAAA8D8AUEFSQU0AAQJpZAABBwVkaXNzbAB2YWx1ZQABCQQA"
        "AAAAAADwPwAAQAE=",
    };

    for (const auto* text : found)
        expectSavedStateRestoresToItself (fromBase64 (text));
}

// The framework's property set finds a name by searching all before it, so a blob of 80 000 names
// (720 kB) took a minute and a half to restore. A tree keeps its properties up to the bound; further
// ones are read past and dropped, and what follows them is read as usual.
TEST_F (StateFuzzFindings, ATreeOfVeryManyPropertiesKeepsTheFirstAndReadsOn)
{
    constexpr int numNames = 100000;
    Bytes blob;
    appendText (blob, "Param");
    appendCount (blob, numNames + 1);
    for (int i = 0; i < numNames; ++i)
    {
        appendText (blob, "p" + std::to_string (i));
        blob.push_back (0); // no value
    }
    appendText (blob, "p7"); // past the bound even a known name is dropped
    appendIntValue (blob, 77);
    appendCount (blob, 1);
    appendParamChild (blob, "amp", 1.5);

    restore (processor, blob.data(), blob.size());
    const auto& tree = processor.parameters.state;

    EXPECT_EQ (tree.getNumProperties(), StateBlobReader::maxProperties);
    EXPECT_TRUE (tree.hasProperty ("p0"));
    EXPECT_TRUE (tree.hasProperty ("p255"));
    EXPECT_FALSE (tree.hasProperty ("p256"));
    EXPECT_TRUE (tree["p7"].isVoid());
    EXPECT_FLOAT_EQ (raw (ParameterIds::input), 1.5f);
    expectSavedStateRestoresToItself (blob);
}

// The store turns each child's "id" into text; for a NaN number the framework converts the NaN to
// int on the way (undefined behaviour that is harmless on x86, suppressed in tests/sanitizers).
TEST_F (StateFuzzFindings, AChildWhoseIdIsANaNNumberNamesNoParameter)
{
    juce::ValueTree tree ("Param");
    juce::ValueTree odd ("PARAM");
    odd.setProperty ("id", std::numeric_limits<double>::quiet_NaN(), nullptr);
    odd.setProperty ("value", 3.0, nullptr);
    tree.appendChild (odd, nullptr);
    juce::ValueTree amp ("PARAM");
    amp.setProperty ("id", "amp", nullptr);
    amp.setProperty ("value", 1.5, nullptr);
    tree.appendChild (amp, nullptr);

    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);
    const auto* data = static_cast<const uint8_t*> (stream.getData());
    const Bytes blob (data, data + stream.getDataSize());

    set (ParameterIds::drive, 2.0f);
    restore (processor, blob.data(), blob.size());
    EXPECT_FLOAT_EQ (raw (ParameterIds::input), 1.5f);
    EXPECT_FLOAT_EQ (raw (ParameterIds::drive), 2.0f);
    expectSavedStateRestoresToItself (blob);
}

// A name given twice compares the two values; for two empty binary values the framework hands
// memcmp a null pointer with a size of 0 (harmless, suppressed in tests/sanitizers).
TEST_F (StateFuzzFindings, ANameGivenTwiceWithEmptyBinaryValuesKeepsOne)
{
    Bytes blob;
    appendText (blob, "Param");
    appendCount (blob, 2);
    for (int i = 0; i < 2; ++i)
    {
        appendText (blob, "b");
        blob.insert (blob.end(), { 1, 1, 8 }); // one byte: the binary marker, and no data
    }
    appendCount (blob, 0);

    restore (processor, blob.data(), blob.size());
    const auto& tree = processor.parameters.state;

    EXPECT_EQ (tree.getNumProperties(), 1);
    ASSERT_TRUE (tree["b"].isBinaryData());
    EXPECT_EQ (tree["b"].getBinaryData()->getSize(), 0u);
    expectSavedStateRestoresToItself (blob);
}

// The framework reads a blob whose first byte is not zero as a tree, whatever that byte is. Its type
// is cut at its well-formed beginning like any other text; where nothing is left, it is U+FFFD.
TEST_F (StateFuzzFindings, ABlobWhoseTypeIsNotWellFormedUtf8IsStillATree)
{
    struct Case
    {
        std::string rawType, type;
    };
    const Case cases[] = {
        { "\xff\xfex", "\xef\xbf\xbd" },
        { "\xc0\x80", "\xef\xbf\xbd" },
        { "Pa\xffram", "Pa" },
    };

    for (const auto& c : cases)
    {
        Bytes blob;
        appendText (blob, c.rawType);
        appendCount (blob, 0);
        appendCount (blob, 1);
        appendParamChild (blob, "amp", 1.5);

        ZarnAudioProcessor restored;
        restored.parameters.getParameter (ParameterIds::drive)->setValueNotifyingHost (0.5f);
        restore (restored, blob.data(), blob.size());

        EXPECT_EQ (restored.parameters.state.getType().toString(),
                   juce::String::fromUTF8 (c.type.data(), (int) c.type.size()));
        EXPECT_FLOAT_EQ (restored.parameters.getRawParameterValue (ParameterIds::input)->load(), 1.5f);
        EXPECT_FLOAT_EQ (restored.parameters.getRawParameterValue (ParameterIds::drive)->load(), 5.5f);
        expectSavedStateRestoresToItself (blob);
    }
}

// The store finds a parameter's child by the text of its "id". A child whose "id" is the number 0 or
// false equals, as a value, every ID that reads as 0 or false, yet names no parameter: the parameters
// that no other child names keep their values all the same.
TEST_F (StateFuzzFindings, AChildWhoseIdIsZeroOrFalseNamesNoParameter)
{
    const juce::var oddIds[] = { 0.0, false, 0, juce::int64 (0), "" };

    for (const auto& oddId : oddIds)
    {
        juce::ValueTree tree ("Param");
        juce::ValueTree odd ("PARAM");
        odd.setProperty ("id", oddId, nullptr);
        odd.setProperty ("value", 3.0, nullptr);
        tree.appendChild (odd, nullptr);
        tree.appendChild (juce::ValueTree ("PARAM", { { "id", "amp" }, { "value", 1.5 } }), nullptr);

        juce::MemoryOutputStream stream;
        tree.writeToStream (stream);

        ZarnAudioProcessor restored;
        restored.parameters.getParameter (ParameterIds::drive)->setValueNotifyingHost (0.5f);
        restored.parameters.getParameter (ParameterIds::fm)->setValueNotifyingHost (1.0f);
        restore (restored, stream.getData(), stream.getDataSize());

        EXPECT_FLOAT_EQ (restored.parameters.getRawParameterValue (ParameterIds::input)->load(), 1.5f)
            << oddId.toString();
        EXPECT_FLOAT_EQ (restored.parameters.getRawParameterValue (ParameterIds::drive)->load(), 5.5f)
            << oddId.toString();
        EXPECT_FLOAT_EQ (restored.parameters.getRawParameterValue (ParameterIds::fm)->load(), 18.0f)
            << oddId.toString();
    }
}

// Below the deepest level that is kept, trees and arrays are read past whole, so what follows them
// is read as the framework reads it: here the second child and the property after the deep array.
TEST_F (StateFuzzFindings, WhatLiesBelowTheDeepestLevelIsReadPastWhole)
{
    constexpr int depth = StateBlobReader::maxDepth + 8;

    // A chain of trees, each holding the next and a property of its own.
    juce::ValueTree chain ("N");
    for (int level = depth; --level > 0;)
    {
        juce::ValueTree outer ("N");
        outer.setProperty ("level", level, nullptr);
        outer.appendChild (chain, nullptr);
        chain = outer;
    }

    // Arrays nested in one another, as deep as the chain, with numbers at every level.
    juce::var nested = juce::Array<juce::var> { 1, 2 };
    for (int level = 0; level < depth; ++level)
        nested = juce::Array<juce::var> { level, nested, "text" };

    juce::ValueTree tree ("Param");
    tree.setProperty ("deep", nested, nullptr);
    tree.setProperty ("after", 7, nullptr);
    tree.appendChild (chain, nullptr);
    tree.appendChild (juce::ValueTree ("PARAM", { { "id", "amp" }, { "value", 1.5 } }), nullptr);

    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);
    const auto read = StateBlobReader::read (stream.getData(), stream.getDataSize());

    EXPECT_EQ ((int) read["after"], 7);
    ASSERT_EQ (read.getNumChildren(), 2);
    EXPECT_EQ (read.getChild (1)["id"].toString(), "amp");

    // The chain is kept down to the deepest level, with nothing below it.
    int levels = 0;
    for (auto node = read.getChild (0); node.isValid(); node = node.getChild (0))
        ++levels;
    EXPECT_EQ (levels, StateBlobReader::maxDepth);

    restore (processor, stream.getData(), stream.getDataSize());
    EXPECT_FLOAT_EQ (raw (ParameterIds::input), 1.5f);
}
