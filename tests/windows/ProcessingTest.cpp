/*
 * Drives the effect's audio path as a host would and checks constant input against worked output
 * values. Each case builds its own PluginInstance, activates it at 44.1 kHz with 64-sample blocks,
 * sets the parameters in normalised form, feeds 30 stereo blocks so the smoothed parameters
 * settle, then compares every sample of the last block.
 */
#include "support/rawhost/HostFixture.h"

#include <cmath>

using namespace Steinberg;

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 64;
    // The smoothers take 22 blocks at 44.1 kHz to reach their targets.
    constexpr int blocksPastTheRamp = 30;

    // drive and fm are plain values converted by normalised below. algo and both bypasses are
    // given already normalised.
    struct ProcessingCase
    {
        const char* name;
        float drive, fm, algo, bypass, hostBypass;
        float input, expected;
    };

    // Input 0.88 and Output 1 (their defaults) throughout.
    const ProcessingCase processingCases[] = {
        { "defaults, algorithm 1, 0.5", 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.7541f },
        { "defaults, algorithm 2, 0.5", 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.1313f },
        { "defaults, algorithm 1, 1.0", 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.3524f },
        { "defaults, algorithm 2, 1.0", 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.2230f },
        { "drive 5, FM 2, algorithm 1, 0.5", 5.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.9509f },
        { "drive 5, FM 2, algorithm 2, 0.5", 5.0f, 2.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.0357f },
        { "plug-in bypass leaves the sample", 5.0f, 2.0f, 1.0f, 1.0f, 0.0f, 0.5f, 0.5f },
        { "host bypass leaves the sample", 5.0f, 2.0f, 1.0f, 0.0f, 1.0f, 0.5f, 0.5f },
    };

    // Maps linearly onto 0..1. For example, drive 5 on 1..10 gives 4/9 ≈ 0.444, and FM 2 on 1..18
    // gives 1/17 ≈ 0.0588.
    double normalised (float value, float minimum, float maximum)
    {
        return (value - minimum) / (maximum - minimum);
    }
} // namespace

using ProcessingTest = HostFixture;

TEST_F (ProcessingTest, ShapesTheWorkedExamplesOnBothChannels)
{
    for (const auto& example : processingCases)
    {
        SCOPED_TRACE (example.name);

        // A fresh instance per case keeps smoothing and bypass state from carrying over between
        // cases. The fixture's instance is not used here.
        PluginInstance plugin (*module.getFactory());
        ASSERT_TRUE (plugin.activate (sampleRate, blockSize));

        plugin.setParameter (plugin.idOf (u"Drive"), normalised (example.drive, 1.0f, 10.0f));
        plugin.setParameter (plugin.idOf (u"FM"), normalised (example.fm, 1.0f, 18.0f));
        plugin.setParameter (plugin.idOf (u"Algo"), example.algo);
        // Occurrences 0 and 1 of the title Bypass are fed the bypass and hostBypass fields.
        plugin.setParameter (plugin.idOf (u"Bypass", 0), example.bypass);
        plugin.setParameter (plugin.idOf (u"Bypass", 1), example.hostBypass);

        PluginInstance::Channels channels;
        for (int block = 0; block < blocksPastTheRamp; ++block)
        {
            // The buffers are refilled every block because the output lands in channels, which
            // after the loop holds only the last block.
            channels.assign (2, std::vector<float> (blockSize, example.input));
            plugin.process (channels);
        }

        for (const auto& channel : channels)
            for (auto sample : channel)
                ASSERT_NEAR (sample, example.expected, 0.5e-4);
    }
}

// With zero input, both algorithms must give exactly zero. The instance is reused, so the second
// algorithm starts from the state the first left behind.
TEST_F (ProcessingTest, SilenceStaysSilent)
{
    ASSERT_TRUE (instance->activate (sampleRate, blockSize));

    for (auto algo : { 0.0, 1.0 })
    {
        instance->setParameter (instance->idOf (u"Algo"), algo);
        PluginInstance::Channels channels;

        for (int block = 0; block < blocksPastTheRamp; ++block)
        {
            channels.assign (2, std::vector<float> (blockSize, 0.0f));
            instance->process (channels);
        }

        for (const auto& channel : channels)
            for (auto sample : channel)
                ASSERT_EQ (sample, 0.0f);
    }
}
