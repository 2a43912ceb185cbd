/*
 * Hands the component's processor hand-built ProcessData blocks that a host should never send
 * (negative sample counts, a sample size other than 32-bit, a stereo block after a bus change
 * without a new activation) and checks that each is refused with the expected result and leaves
 * its buffers unchanged. RawBlock builds one block whose single input and output bus share the
 * same channel pointers, all filled with 0.5, so untouched() can tell whether the processor wrote
 * anything. After the refusals, a sound block is processed to show the processor still works.
 */
#include "support/rawhost/HostFixture.h"

#include <algorithm>
#include <vector>

using namespace Steinberg;

// Calls of process() that no host should make are refused at the component, and the next sound
// block is processed as usual.
namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 64;

    // A block over the given buffers, in place, labelled with the given sample size.
    struct RawBlock
    {
        // Each channel holds at least blockSize samples, so a negative count never sizes a buffer.
        // numSamples still goes into data as given: -64, for example, gives 64 floats per channel
        // with data.numSamples at -64.
        explicit RawBlock (int32 numSamples, int32 sampleSize = Vst::kSample32, int32 numChannels = 2)
            : channels (static_cast<size_t> (numChannels))
        {
            // channels is sized once in the initializer and never resized, so the data pointers
            // taken here stay valid for the block's life.
            for (auto& channel : channels)
            {
                channel.assign (static_cast<size_t> (std::max (numSamples, blockSize)), 0.5f);
                pointers.push_back (channel.data());
            }

            bus.numChannels = numChannels;
            // Only the 32-bit buffers are set; the value-initialised bus leaves its other fields
            // zero.
            bus.channelBuffers32 = pointers.data();
            data.processMode = Vst::kRealtime;
            data.symbolicSampleSize = sampleSize;
            data.numSamples = numSamples;
            data.numInputs = data.numOutputs = 1;
            // Input and output are the same bus, so processing is in place and whatever the
            // processor writes lands in channels.
            data.inputs = data.outputs = &bus;
        }

        // True only if every sample still holds the 0.5 it was filled with.
        bool untouched() const
        {
            for (const auto& channel : channels)
                if (std::any_of (channel.begin(), channel.end(),
                                 [] (float sample) { return sample != 0.5f; }))
                    return false;

            return true;
        }

        std::vector<std::vector<float>> channels;
        std::vector<float*> pointers;
        Vst::AudioBusBuffers bus {};
        Vst::ProcessData data;
    };

    using ProcessEntryTest = HostFixture;
} // namespace

TEST_F (ProcessEntryTest, NegativeSampleCountIsRefusedAndTheNextBlockIsProcessed)
{
    ASSERT_TRUE (instance->activate (sampleRate, blockSize));

    // -2147483647 - 1 is the lowest int32, written this way because the literal 2147483648 does
    // not fit in an int.
    for (const auto numSamples : { -1, -blockSize, -2147483647 - 1 })
    {
        RawBlock refused (numSamples);
        EXPECT_EQ (instance->getProcessor().process (refused.data), kInvalidArgument) << numSamples;
        EXPECT_TRUE (refused.untouched()) << "a refused block is left as it was";
    }

    RawBlock normal (blockSize);
    EXPECT_EQ (instance->getProcessor().process (normal.data), kResultOk);
}

// The set-up accepted 32-bit samples (the only size the effect takes, and the one assumed before any
// set-up): a block labelled otherwise, whole or larger than announced, is refused.
TEST_F (ProcessEntryTest, BlockOfAnotherSampleSizeThanTheSetUpIsRefused)
{
    auto& processor = instance->getProcessor();
    const auto refusesOtherSizes = [&processor] (const char* when) {
        // kSample64 is a size the SDK defines but the effect does not take; 2 and -1 are neither
        // of the SDK's two sizes.
        for (const auto sampleSize : { static_cast<int32> (Vst::kSample64), 2, -1 })
            for (const auto numSamples : { blockSize, 4 * blockSize })
            {
                RawBlock refused (numSamples, sampleSize);
                EXPECT_EQ (processor.process (refused.data), kInvalidArgument)
                    << when << ": sample size " << sampleSize << ", " << numSamples << " samples";
                EXPECT_TRUE (refused.untouched()) << when;
            }
    };

    // No activation has happened yet, so no set-up has been made.
    refusesOtherSizes ("before any set-up");
    ASSERT_TRUE (instance->activate (sampleRate, blockSize));
    refusesOtherSizes ("after a 32-bit set-up");

    Vst::ProcessSetup doubleSetup { Vst::kRealtime, Vst::kSample64, blockSize, sampleRate };
    // The 64-bit set-up must fail and must not switch the processor over: the same refusals follow
    // it.
    EXPECT_NE (processor.setupProcessing (doubleSetup), kResultOk);
    refusesOtherSizes ("after a refused 64-bit set-up");

    // Once the set-up is 32-bit, a block four times longer than the announced block size is still
    // processed.
    for (const auto numSamples : { blockSize, 4 * blockSize })
    {
        RawBlock normal (numSamples);
        EXPECT_EQ (processor.process (normal.data), kResultOk) << numSamples;
        EXPECT_FALSE (normal.untouched());
    }
}

// A host must activate the component again after changing its buses: until it does, the framework
// has not made room for the new channels.
TEST_F (ProcessEntryTest, BlockAfterALayoutChangeIsRefusedUntilTheComponentIsActivatedAgain)
{
    auto& processor = instance->getProcessor();
    auto& component = instance->getComponent();
    Vst::SpeakerArrangement mono = Vst::SpeakerArr::kMono, stereo = Vst::SpeakerArr::kStereo;
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, sampleRate };

    // Order: the arrangement first, then the buses, the set-up, and finally activation.
    ASSERT_EQ (processor.setBusArrangements (&mono, 1, &mono, 1), kResultTrue);
    component.activateBus (Vst::kAudio, Vst::kInput, 0, true);
    component.activateBus (Vst::kAudio, Vst::kOutput, 0, true);
    ASSERT_EQ (processor.setupProcessing (setup), kResultOk);
    ASSERT_EQ (component.setActive (true), kResultOk);
    RawBlock monoBlock (blockSize, Vst::kSample32, 1);
    EXPECT_EQ (processor.process (monoBlock.data), kResultOk);
    EXPECT_FALSE (monoBlock.untouched());
    // The component is deactivated before its buses change, as a host must do.
    ASSERT_EQ (component.setActive (false), kResultOk);

    ASSERT_EQ (processor.setBusArrangements (&stereo, 1, &stereo, 1), kResultTrue);
    for (const auto numSamples : { blockSize, 4 * blockSize })
    {
        RawBlock refused (numSamples);
        // While the component is inactive after the change, both block lengths are refused with
        // kNotInitialized rather than kInvalidArgument.
        EXPECT_EQ (processor.process (refused.data), kNotInitialized) << numSamples;
        EXPECT_TRUE (refused.untouched());
    }

    // Activating again makes room for two channels, and the stereo block is then processed.
    ASSERT_EQ (component.setActive (true), kResultOk);
    RawBlock stereoBlock (blockSize);
    EXPECT_EQ (processor.process (stereoBlock.data), kResultOk);
    EXPECT_FALSE (stereoBlock.untouched());
    EXPECT_EQ (component.setActive (false), kResultOk);
}
