/*
 * Checks the processor's state round trip: getStateInformation writes the "Param" tree as a
 * ValueTree stream, appended to the block it is given, and setStateInformation reads such a blob
 * back into the parameters. The helpers in the anonymous namespace build blobs in two ways: from
 * ValueTrees through the framework's writer, or byte by byte for input that writer would never
 * produce. Each test sets parameters through the fixture, restores or saves, and checks the
 * outcome two ways: through raw and through the bytes saved afterwards. So a blob that should
 * change nothing is caught in both places.
 */
#include "support/ProcessorFixture.h"
#include "support/SaveState.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using State = ProcessorFixture;

namespace
{
    juce::MemoryBlock treeBlob (const juce::ValueTree& tree)
    {
        // The block starts empty and the stream is told not to append, so its first byte is the
        // tree's first byte; flush makes sure every byte written has reached the block before it
        // is returned.
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        tree.writeToStream (out);
        out.flush();
        return block;
    }

    juce::ValueTree paramChild (const char* id, juce::var value)
    {
        juce::ValueTree child ("PARAM");
        child.setProperty ("id", id, nullptr);
        // A void value leaves out "value" altogether, which is how a test builds a child that
        // names a parameter but gives it nothing.
        if (! value.isVoid())
            child.setProperty ("value", value, nullptr);
        return child;
    }

    void appendCompressedInt (std::vector<uint8_t>& bytes, uint32_t value)
    {
        // Writes the framework's compressed integer at a fixed width: a byte holding the count 4,
        // then the four bytes of the value, lowest first, so 0x7FFFFFFF becomes 4, FF, FF, FF, 7F.
        bytes.push_back (4);
        for (int i = 0; i < 4; ++i)
            bytes.push_back ((uint8_t) (value >> (8 * i)));
    }

    std::vector<uint8_t> typeBytes (const char* type)
    {
        // A tree's type as the stream holds it: its characters and then a terminating zero, with
        // no length in front.
        std::vector<uint8_t> bytes (type, type + std::strlen (type));
        bytes.push_back (0);
        return bytes;
    }
} // namespace

TEST_F (State, SavedBlobIsTheParamTreeStream)
{
    const auto blob = save (processor);
    // The blob must parse with the framework's own reader into a tree equivalent to the live
    // state.
    const auto tree = juce::ValueTree::readFromData (blob.getData(), blob.getSize());
    EXPECT_TRUE (tree.isEquivalentTo (processor.parameters.state));
    EXPECT_EQ (tree.getType().toString(), "Param");
}

TEST_F (State, SaveInOneProcessorRestoreInAnother)
{
    set (ParameterIds::drive, 7.25f);
    set (ParameterIds::input, 1.21f);
    set (ParameterIds::output, 0.7f);
    set (ParameterIds::fm, 12.8f);
    set (ParameterIds::algo, 1.0f);
    set (ParameterIds::bypass, 0.5f);

    ZarnAudioProcessor other;
    const auto blob = save (processor);
    other.setStateInformation (blob.getData(), (int) blob.getSize());

    for (auto* id : ParameterIds::all)
        EXPECT_EQ (other.parameters.getRawParameterValue (id)->load(), raw (id)) << id;
    // Beyond equal values, saving the second processor must give the very same bytes, so a restore
    // loses nothing that the save wrote.
    EXPECT_EQ (save (other), blob);
}

TEST_F (State, ASaveRightAfterAChangeHoldsTheChange)
{
    set (ParameterIds::output, 0.42f);
    // save follows set with no step in between, so the state tree must hold the change at once.
    const auto blob = save (processor);

    ZarnAudioProcessor other;
    other.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_FLOAT_EQ (other.parameters.getRawParameterValue (ParameterIds::output)->load(), 0.42f);
}

TEST_F (State, SavingAppendsBehindWhatTheBlockHolds)
{
    // The block already holds ten bytes; getStateInformation must leave them as they are and add,
    // behind them, exactly the bytes a save into an empty block gives.
    juce::MemoryBlock block ("0123456789", 10);
    processor.getStateInformation (block);
    const auto alone = save (processor);
    ASSERT_EQ (block.getSize(), 10 + alone.getSize());
    EXPECT_EQ (std::memcmp (block.getData(), "0123456789", 10), 0);
    EXPECT_EQ (std::memcmp (static_cast<char*> (block.getData()) + 10, alone.getData(), alone.getSize()), 0);
}

TEST_F (State, BlobsWithoutAValidTreeChangeNothing)
{
    set (ParameterIds::drive, 4.0f);
    const auto before = save (processor);
    // A first byte of zero marks no tree. With a size of zero, a negative size or null data, every
    // call here must leave drive and the saved bytes as they were.
    const char zeroFirst[] = { 0, 'P', 'a', 'r', 'a', 'm', 0 };

    processor.setStateInformation (zeroFirst, 0);
    processor.setStateInformation (zeroFirst, sizeof zeroFirst);
    processor.setStateInformation (zeroFirst, -5);
    processor.setStateInformation (nullptr, 12);

    EXPECT_EQ (raw (ParameterIds::drive), 4.0f);
    EXPECT_EQ (save (processor), before);
}

TEST_F (State, ATreeOfAnotherTypeReplacesTheStateAndKeepsItsType)
{
    // A tree of type "Preset" is still taken: its one child sets input through "amp" and its type
    // is kept. The next save therefore writes "Preset" with six children, the amp child first.
    juce::ValueTree foreign ("Preset");
    foreign.appendChild (paramChild ("amp", 1.5), nullptr);
    const auto blob = treeBlob (foreign);

    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_FLOAT_EQ (raw (ParameterIds::input), 1.5f);
    EXPECT_EQ (raw (ParameterIds::drive), 1.0f);
    EXPECT_EQ (raw (ParameterIds::output), 1.0f);

    const auto saved = save (processor);
    const auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
    EXPECT_EQ (tree.getType().toString(), "Preset");
    EXPECT_EQ (tree.getChild (0)["id"].toString(), "amp");
    EXPECT_EQ (tree.getNumChildren(), 6);
}

TEST_F (State, MissingValuesTakeDefaultsAndOutOfRangeValuesAreClamped)
{
    // drive, set to 6 first, reads 1.0 afterwards, so it is put back to its default, not kept. 99
    // lies above fm's range and lands on 18, 0.123456 comes back as 0.12, and "nobody" names no
    // parameter and is passed over.
    set (ParameterIds::drive, 6.0f);
    juce::ValueTree tree ("Param");
    tree.appendChild (paramChild ("dissl", {}), nullptr);
    tree.appendChild (paramChild ("d3", 99.0), nullptr);
    tree.appendChild (paramChild ("make", 0.123456), nullptr);
    tree.appendChild (paramChild ("nobody", 3.0), nullptr);
    const auto blob = treeBlob (tree);

    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (raw (ParameterIds::drive), 1.0f);
    EXPECT_EQ (raw (ParameterIds::fm), 18.0f);
    EXPECT_FLOAT_EQ (raw (ParameterIds::output), 0.12f);
    EXPECT_EQ (raw (ParameterIds::input), 0.88f);
}

// A value that reads as NaN or an infinity, which a shared preset may hold, counts as missing: the
// parameter keeps the value it had, as for a tree that does not name it, and saving holds no NaN.
TEST_F (State, ValuesThatAreNoNumbersLeaveTheParametersAsTheyWere)
{
    // Each of these is set first, so a parameter that took the blob's unusable value instead of
    // keeping its own would show.
    const std::pair<const char*, float> kept[] = {
        { ParameterIds::drive, 6.0f }, { ParameterIds::input, 1.2f }, { ParameterIds::output, 0.5f },
        { ParameterIds::fm, 9.0f },    { ParameterIds::algo, 1.0f },
    };
    for (const auto& [id, value] : kept)
        set (id, value);

    juce::ValueTree tree ("Param");
    tree.appendChild (paramChild (ParameterIds::drive, std::numeric_limits<double>::quiet_NaN()), nullptr);
    tree.appendChild (paramChild (ParameterIds::input, std::numeric_limits<double>::infinity()), nullptr);
    tree.appendChild (paramChild (ParameterIds::output, -std::numeric_limits<double>::infinity()), nullptr);
    // The text "nan" must leave fm at 9, just like the numbers above.
    tree.appendChild (paramChild (ParameterIds::fm, "nan"), nullptr);
    // 1.0e300 is finite as a double but has no finite float; algo must keep 1.0 just as for an
    // infinity.
    tree.appendChild (paramChild (ParameterIds::algo, 1.0e300), nullptr);
    // bypass gets an ordinary value and takes it, so the unusable values are passed over one by
    // one, not the whole blob refused.
    tree.appendChild (paramChild (ParameterIds::bypass, 0.5), nullptr);
    const auto blob = treeBlob (tree);

    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    for (const auto& [id, value] : kept)
        EXPECT_FLOAT_EQ (raw (id), value) << id;
    EXPECT_FLOAT_EQ (raw (ParameterIds::bypass), 0.5f);

    const auto saved = save (processor);
    const auto savedTree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
    // The next save still has six children and every value in it is finite, so nothing that is not
    // a number travels on.
    ASSERT_EQ (savedTree.getNumChildren(), 6);
    for (const auto& child : savedTree)
        EXPECT_TRUE (std::isfinite ((float) child["value"])) << child["id"].toString();
}

TEST_F (State, ABlobOfOtherBytesReadsAsFarAsItsDataGoes)
{
    // No zero byte at all: the whole blob is the type, and the tree is otherwise empty.
    set (ParameterIds::input, 0.3f);
    const char text[] = { 'h', 'e', 'l', 'l', 'o' };
    processor.setStateInformation (text, sizeof text);
    EXPECT_FLOAT_EQ (raw (ParameterIds::input), 0.3f);
    EXPECT_EQ (processor.parameters.state.getType().toString(), "hello");
}

// Counts that the bytes cannot meet, and nesting far past any real state: each once froze or
// crashed the host through the framework's reader.
TEST_F (State, CraftedBlobsFinishAndLeaveTheParametersAlone)
{
    // Each blob claims far more than its bytes hold: 0x7FFFFFFF properties, children, array
    // elements or binary bytes through appendCompressedInt, and two nestings of one level per loop
    // turn, 200000 deep.
    std::vector<std::vector<uint8_t>> blobs;

    auto hugePropertyCount = typeBytes ("Param");
    appendCompressedInt (hugePropertyCount, 0x7FFFFFFF);
    blobs.push_back (hugePropertyCount);

    auto hugeChildCount = typeBytes ("Param");
    hugeChildCount.push_back (0);
    appendCompressedInt (hugeChildCount, 0x7FFFFFFF);
    blobs.push_back (hugeChildCount);

    auto hugeArray = typeBytes ("Param");
    hugeArray.insert (hugeArray.end(), { 1, 1, 'v', 0, 1, 6, 7 });
    appendCompressedInt (hugeArray, 0x7FFFFFFF);
    blobs.push_back (hugeArray);

    auto hugeBinary = typeBytes ("Param");
    hugeBinary.insert (hugeBinary.end(), { 1, 1, 'v', 0 });
    appendCompressedInt (hugeBinary, 0x7FFFFFFF);
    hugeBinary.push_back (8);
    blobs.push_back (hugeBinary);

    std::vector<uint8_t> deepNesting;
    for (int i = 0; i < 200000; ++i)
        deepNesting.insert (deepNesting.end(), { 'a', 0, 0, 1, 1 });
    blobs.push_back (deepNesting);

    std::vector<uint8_t> deepArrays = typeBytes ("Param");
    deepArrays.insert (deepArrays.end(), { 1, 1, 'v', 0 });
    for (int i = 0; i < 200000; ++i)
        deepArrays.insert (deepArrays.end(), { 1, 2, 7, 1, 1 });
    blobs.push_back (deepArrays);

    set (ParameterIds::drive, 3.3f);
    for (const auto& blob : blobs)
    {
        processor.setStateInformation (blob.data(), (int) blob.size());
        // After each blob, drive keeps 3.3 and input its 0.88. The next save must stay under four
        // times the blob's size plus 1024 bytes, so no claimed count turns into saved storage.
        EXPECT_FLOAT_EQ (raw (ParameterIds::drive), 3.3f);
        EXPECT_EQ (raw (ParameterIds::input), 0.88f);
        const auto saved = save (processor);
        EXPECT_LT (saved.getSize(), 4 * blob.size() + 1024);
    }
}
