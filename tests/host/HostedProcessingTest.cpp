/*
 * Runs the built plug-in on constant stereo input and checks its output against worked examples
 * once the parameter ramp has settled, using a fresh instance for each case so that no ramp state
 * carries over between cases.
 */
#include "support/HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{
    constexpr int driveIndex = 0;
    constexpr int fmIndex = 3;
    constexpr int algoIndex = 4;

    struct ShapingCase
    {
        float drive, fm, algo;
        float input, expectedOutput;
    };

    // Input, Output and the bypass stay at their defaults (0.88, 1, off).
    const ShapingCase shapingCases[] = {
        { 1.0f, 1.0f, 0.0f, 0.5f, 0.7541f }, { 1.0f, 1.0f, 1.0f, 0.5f, 0.1313f },
        { 1.0f, 1.0f, 0.0f, 1.0f, 0.3524f }, { 1.0f, 1.0f, 1.0f, 1.0f, 0.2230f },
        { 5.0f, 2.0f, 0.0f, 0.5f, 0.9509f }, { 5.0f, 2.0f, 1.0f, 0.5f, 0.0357f },
    };

    // The examples are given to four decimals.
    constexpr float fourDecimals = 0.00005f;
} // namespace

TEST (HostedProcessingTest, ShapesConstantInputAsTheWorkedExamplesOnceTheRampHasRun)
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 64;

    for (const auto& shaping : shapingCases)
    {
        SCOPED_TRACE (testing::Message() << "Drive " << shaping.drive << ", FM " << shaping.fm << ", Algo "
                                         << shaping.algo << ", input " << shaping.input);

        auto plugin = hostedplugin::loadBuiltPlugin (sampleRate, blockSize);
        ASSERT_NE (plugin, nullptr);

        // The mapping treats Drive as running from 1 to 10, so the plain value becomes (drive - 1)
        // / 9; Drive 5 gives 4/9, about 0.444.
        hostedplugin::setNormalised (*plugin, driveIndex, (shaping.drive - 1.0f) / 9.0f);
        // FM is mapped from 1 to 18 onto 0 to 1 in the same way: FM 2 gives 1/17, about 0.0588.
        hostedplugin::setNormalised (*plugin, fmIndex, (shaping.fm - 1.0f) / 17.0f);
        hostedplugin::setNormalised (*plugin, algoIndex, shaping.algo);

        plugin->prepareToPlay (sampleRate, blockSize);
        const auto output =
            hostedplugin::processConstantBlocks (*plugin, { shaping.input, shaping.input }, blockSize,
                                                 hostedplugin::blocksToSettle (sampleRate) + 8);
        plugin->releaseResources();

        // Both channels, at the first and last sample of the block, must match within half a unit
        // of the fourth decimal.
        for (int channel = 0; channel < 2; ++channel)
            for (const int sample : { 0, blockSize - 1 })
                EXPECT_NEAR (output.getSample (channel, sample), shaping.expectedOutput, fourDecimals)
                    << "channel " << channel << ", sample " << sample;
    }
}
