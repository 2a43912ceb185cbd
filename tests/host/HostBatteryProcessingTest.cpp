#include "support/AutomatedRun.h"
#include "support/HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

// What plug-in validators ask of audio processing, asked of the built bundle through the
// framework's VST3 hosting: every rate, block size and layout under random automation of every
// parameter, and blocks larger than the host prepared for.
namespace
{
    const double sampleRates[] = { 44100.0, 48000.0, 96000.0, 192000.0 };
    const int blockSizes[] = { 1, 250, 512, 1024, 4096 };

    struct Layout
    {
        const char* name;
        juce::AudioChannelSet set;
    };

    const Layout layouts[] = { { "mono", juce::AudioChannelSet::mono() },
                               { "stereo", juce::AudioChannelSet::stereo() } };

    bool applyLayout (juce::AudioPluginInstance& plugin, const juce::AudioChannelSet& set)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        return plugin.setBusesLayout (layout);
    }

    // Enough blocks for the automation to move many times, and never fewer samples than that.
    int blocksFor (int blockSize)
    {
        return juce::jmax (48, 8192 / blockSize);
    }

    void expectCleanRun (const AutomatedRun& run, const std::string& where)
    {
        EXPECT_EQ (run.getNumFailures(), 0) << where << ": " << run.getFirstFailure();
        EXPECT_GT (run.getNumShapedBlocks(), 0) << where;
    }

    // Constant input through a plug-in that has settled on the given parameter values.
    juce::AudioBuffer<float> settledBlock (juce::AudioPluginInstance& plugin, double sampleRate,
                                           int preparedSize, int blockSize, float level)
    {
        plugin.prepareToPlay (sampleRate, preparedSize);
        hostedplugin::processConstantBlocks (plugin, { level, level }, juce::jmax (1, preparedSize),
                                             hostedplugin::blocksToSettle (sampleRate) + 2);
        auto block = hostedplugin::processConstantBlocks (plugin, { level, level }, blockSize, 1);
        plugin.releaseResources();
        return block;
    }
} // namespace

TEST (HostBatteryProcessing, EveryRateBlockSizeAndLayoutUnderRandomAutomation)
{
    int numBypassedBlocks = 0;
    juce::int64 seed = 1;

    for (const auto& layout : layouts)
    {
        for (const auto rate : sampleRates)
        {
            auto plugin = hostedplugin::loadBuiltPlugin (rate, 512);
            ASSERT_NE (plugin, nullptr);
            ASSERT_TRUE (applyLayout (*plugin, layout.set)) << layout.name;

            for (const auto blockSize : blockSizes)
            {
                const auto where = std::string (layout.name) + " at " + std::to_string ((int) rate)
                                   + " Hz, blocks of " + std::to_string (blockSize);
                plugin->prepareToPlay (rate, blockSize);
                AutomatedRun run (*plugin, layout.set.size(), seed++);

                for (int block = 0; block < blocksFor (blockSize); ++block)
                    run.processBlock (blockSize);

                plugin->releaseResources();
                expectCleanRun (run, where);
                numBypassedBlocks += run.getNumBypassedBlocks();
            }
        }
    }

    EXPECT_GT (numBypassedBlocks, 0);
}

TEST (HostBatteryProcessing, BlocksLargerThanPreparedUnderRandomAutomation)
{
    const int preparedSize = 256;
    const int largerSizes[] = { 257, 1000, 4096, 10000 };
    juce::int64 seed = 100;

    for (const auto& layout : layouts)
    {
        auto plugin = hostedplugin::loadBuiltPlugin (48000.0, preparedSize);
        ASSERT_NE (plugin, nullptr);
        ASSERT_TRUE (applyLayout (*plugin, layout.set)) << layout.name;
        plugin->prepareToPlay (48000.0, preparedSize);
        AutomatedRun run (*plugin, layout.set.size(), seed++);

        for (int round = 0; round < 8; ++round)
            for (const auto blockSize : largerSizes)
                run.processBlock (blockSize);

        plugin->releaseResources();
        expectCleanRun (run, layout.name);
    }
}

// Once the ramps have run, a block larger than prepared (or one sent after preparing for no
// samples at all) comes out exactly as from a host that prepared for its size.
TEST (HostBatteryProcessing, ABlockLargerThanPreparedComesOutAsIfPreparedForIt)
{
    constexpr double rate = 44100.0;
    constexpr int blockSize = 4096;
    const int preparedSizes[] = { 0, 64, 4095 };

    auto reference = hostedplugin::loadBuiltPlugin (rate, blockSize);
    ASSERT_NE (reference, nullptr);
    const auto expected = settledBlock (*reference, rate, blockSize, blockSize, 0.5f);
    ASSERT_NEAR (expected.getSample (0, 0), 0.7541f, 0.00005f); // the worked example at the defaults

    for (const auto preparedSize : preparedSizes)
    {
        auto plugin = hostedplugin::loadBuiltPlugin (rate, preparedSize);
        ASSERT_NE (plugin, nullptr);
        const auto block = settledBlock (*plugin, rate, preparedSize, blockSize, 0.5f);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (block.getSample (channel, i), expected.getSample (channel, i))
                    << "prepared for " << preparedSize << ", channel " << channel << ", sample " << i;
    }
}

// The ramps step once per host block, however the plug-in has to cut a block larger than the host
// announced: from the fade-in on and through a change, the same host blocks come out exactly as
// from an instance prepared for them.
TEST (HostBatteryProcessing, RampsStepOncePerHostBlockHoweverLargeTheBlock)
{
    constexpr double rate = 44100.0;
    const int hostBlocks[] = { 4096, 100, 4096, 64, 3000, 4096, 1, 4096 };
    constexpr int changeBeforeBlock = 3;

    auto reference = hostedplugin::loadBuiltPlugin (rate, 4096);
    auto splitting = hostedplugin::loadBuiltPlugin (rate, 64);
    ASSERT_NE (reference, nullptr);
    ASSERT_NE (splitting, nullptr);
    reference->prepareToPlay (rate, 4096);
    splitting->prepareToPlay (rate, 64);

    for (int block = 0; block < (int) std::size (hostBlocks); ++block)
    {
        if (block == changeBeforeBlock)
            for (auto* plugin : { reference.get(), splitting.get() })
                hostedplugin::setNormalised (*plugin, 0, 0.5f); // Drive

        const auto size = hostBlocks[block];
        const auto expected = hostedplugin::processConstantBlocks (*reference, { 0.5f, -0.25f }, size, 1);
        const auto actual = hostedplugin::processConstantBlocks (*splitting, { 0.5f, -0.25f }, size, 1);

        if (block == 0)
        {
            // The fade-in's first step: every smoothed value at 1/22 of its parameter's, formula 1.
            const float drive = 1.0f / 22, input = 0.88f / 22, output = 1.0f / 22, fm = 1.0f / 22;
            const auto firstStep = std::tanh (std::sin (fm * 3.14159f * (0.5f * input)) * drive) * output;
            EXPECT_NEAR (actual.getSample (0, size - 1), firstStep, 1e-7f);
        }

        // One step per host block: the whole of each block uses one set of values.
        for (int channel = 0; channel < 2; ++channel)
        {
            EXPECT_EQ (expected.getSample (channel, 0), expected.getSample (channel, size - 1))
                << "block " << block << ", channel " << channel;

            for (int i = 0; i < size; ++i)
                ASSERT_EQ (actual.getSample (channel, i), expected.getSample (channel, i))
                    << "block " << block << ", channel " << channel << ", sample " << i;
        }
    }

    reference->releaseResources();
    splitting->releaseResources();
}
