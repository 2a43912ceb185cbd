#include "support/rawhost/HostFixture.h"

#include <vector>

using namespace Steinberg;

// Calls of process() that no host should make are refused at the component, and the next sound
// block is processed as usual.
namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 64;

    // A stereo block over the given buffers, in place, labelled with the given sample size.
    struct RawBlock
    {
        explicit RawBlock (int32 numSamples, int32 sampleSize = Vst::kSample32)
        {
            for (auto& channel : channels)
                channel.assign (blockSize, 0.5f);

            pointers = { channels[0].data(), channels[1].data() };
            bus.numChannels = 2;
            bus.channelBuffers32 = pointers.data();
            data.processMode = Vst::kRealtime;
            data.symbolicSampleSize = sampleSize;
            data.numSamples = numSamples;
            data.numInputs = data.numOutputs = 1;
            data.inputs = data.outputs = &bus;
        }

        std::vector<float> channels[2];
        std::vector<float*> pointers;
        Vst::AudioBusBuffers bus {};
        Vst::ProcessData data;
    };

    using ProcessEntryTest = HostFixture;
} // namespace

TEST_F (ProcessEntryTest, NegativeSampleCountIsRefusedAndTheNextBlockIsProcessed)
{
    ASSERT_TRUE (instance->activate (sampleRate, blockSize));

    for (const auto numSamples : { -1, -blockSize, -2147483647 - 1 })
    {
        RawBlock refused (numSamples);
        EXPECT_EQ (instance->getProcessor().process (refused.data), kInvalidArgument) << numSamples;
        EXPECT_EQ (refused.channels[0][0], 0.5f) << "a refused block is left as it was";
    }

    RawBlock normal (blockSize);
    EXPECT_EQ (instance->getProcessor().process (normal.data), kResultOk);
}
