/*
 * Checks the processor's block loop through the fixture's prepare, set, settle and processOne
 * helpers. The tests cover worked outputs of both formulas under every kernel build this machine
 * runs, and the bypass and formula switches with their thresholds and NaN values. They also cover
 * the smoothers' ramp length at each sample rate and across repeated prepares, and how mono and
 * forced layouts treat their channels.
 */
#include "support/ProcessorFixture.h"
#include "support/ProcessorTestAccess.h"

#include <cmath>

using Access = ZarnAudioProcessorTestAccess;
using BlockProcessing = ProcessorFixture;

TEST_F (BlockProcessing, WorkedExamplesUnderBothFormulas)
{
    struct Case
    {
        float drive, fm, algo, sample, expected;
    };
    // Input 0.88 and Output 1 throughout.
    const Case cases[] = {
        { 1, 1, 0, 0.5f, 0.7541f }, { 1, 1, 1, 0.5f, 0.1313f }, { 1, 1, 0, 1.0f, 0.3524f },
        { 1, 1, 1, 1.0f, 0.2230f }, { 5, 2, 0, 0.5f, 0.9509f }, { 5, 2, 1, 0.5f, 0.0357f },
    };

    prepare();
    // Every kernel level that can run here gets the same cases, so the scalar and vector builds
    // must agree to within 5e-5.
    for (const auto& level : WaveshaperKernel::levels())
    {
        if (! level.runsHere())
            continue;

        const auto* kernel = &level;
        Access::useKernel (processor, *kernel);
        for (const auto& c : cases)
        {
            set (ParameterIds::drive, c.drive);
            set (ParameterIds::fm, c.fm);
            set (ParameterIds::algo, c.algo);
            // Each case settles first, so the ramp left by the previous case has finished.
            settle();
            EXPECT_NEAR (processOne (c.sample), c.expected, 5e-5)
                << kernel->name << ": drive " << c.drive << " fm " << c.fm << " algo " << c.algo << " sample "
                << c.sample;
        }
    }
}

TEST_F (BlockProcessing, UsesTheBestBuildOfTheKernel)
{
    // The processor picks the best kernel by itself; the check compares addresses.
    EXPECT_EQ (&Access::kernel (processor), &WaveshaperKernel::best());
}

TEST_F (BlockProcessing, ZeroStaysZeroAndOutputStaysWithinOutputGain)
{
    prepare();
    set (ParameterIds::drive, 10.0f);
    set (ParameterIds::fm, 18.0f);
    set (ParameterIds::input, 1.75f);
    set (ParameterIds::output, 0.37f);

    for (float algo : { 0.0f, 1.0f })
    {
        set (ParameterIds::algo, algo);
        settle();
        EXPECT_EQ (processOne (0.0f), 0.0f);

        // About 1157 samples from -100 to 100 in steps of 0.173, each of which must stay within
        // the Output gain of 0.37.
        for (float x = -100.0f; x <= 100.0f; x += 0.173f)
            EXPECT_LE (std::abs (processOne (x)), 0.37f) << x;
    }
}

TEST_F (BlockProcessing, SwitchThresholds)
{
    prepare();
    settle();
    const float shapedWithFormula1 = processOne (0.5f);

    // Bypass at 0.99 is still off, so the output equals the shaped value exactly.
    set (ParameterIds::bypass, 0.99f);
    EXPECT_EQ (processOne (0.5f), shapedWithFormula1);

    // The switches act on the very next block, with no settle. At 1.0 the sample passes through
    // unchanged, including negative values and values beyond ±1.
    set (ParameterIds::bypass, 1.0f);
    EXPECT_EQ (processOne (0.5f), 0.5f);
    EXPECT_EQ (processOne (-3.25f), -3.25f);

    set (ParameterIds::bypass, 0.0f);
    // Any algo above zero selects formula 2, so 0.01 gives the same 0.1313 as algo 1.
    set (ParameterIds::algo, 0.01f);
    EXPECT_NEAR (processOne (0.5f), 0.1313f, 5e-5);
}

TEST_F (BlockProcessing, NaNSwitchesMeanShapeWithFormula1)
{
    prepare();
    settle();
    const float expected = processOne (0.5f);

    // Values no host can set through the store; written straight into the atomics.
    processor.parameters.getRawParameterValue (ParameterIds::algo)->store (std::nanf (""));
    EXPECT_EQ (processOne (0.5f), expected);
    processor.parameters.getRawParameterValue (ParameterIds::bypass)->store (std::nanf (""));
    EXPECT_EQ (processOne (0.5f), 0.5f);
}

TEST_F (BlockProcessing, FadesInOverTheFirstRampOfBlocks)
{
    prepare (44100.0);
    auto& drive = Access::drive (processor);

    juce::AudioBuffer<float> buffer (2, 64);
    // Drive starts at 0 after prepare and takes one step of 1/22 per 64-sample block, reaching
    // exactly 1 at block 22 and holding there through block 23.
    for (int block = 1; block <= 23; ++block)
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
        if (block < 22)
            EXPECT_NEAR (drive.getCurrentValue(), static_cast<float> (block) / 22.0f, 1e-5) << block;
        else
            EXPECT_EQ (drive.getCurrentValue(), 1.0f) << block;
    }
    EXPECT_EQ (Access::input (processor).getCurrentValue(), raw (ParameterIds::input));
}

TEST_F (BlockProcessing, FirstBlockShapesWithOneTwentySecondOfEachValue)
{
    prepare (44100.0);
    const auto firstBlock = processOne (0.5f);

    // The first block takes each smoother one step of 22 from zero, so every value is a
    // twenty-second of its default: Drive 1, Input 0.88, Output 1 and FM 1.
    const float d = 1.0f / 22.0f, g = 0.88f / 22.0f, o = 1.0f / 22.0f, f = 1.0f / 22.0f;
    const float expected = tanhf (sinf ((f * 3.14159f) * (0.5f * g)) * d) * o;
    EXPECT_NEAR (firstBlock, expected, 1e-7);
}

TEST_F (BlockProcessing, RampLengthFollowsTheSampleRate)
{
    struct Case
    {
        double rate;
        int steps;
    };
    // The step count is floor(0.0005 × rate): 22.05 gives 22, 48000 Hz gives 24, and 1000 Hz gives
    // 0, so there the smoother jumps straight to its target.
    for (const auto& c : { Case { 44100, 22 }, Case { 48000, 24 }, Case { 96000, 48 }, Case { 192000, 96 },
                           Case { 1000, 0 } })
    {
        ZarnAudioProcessor p;
        p.prepareToPlay (c.rate, 512);
        auto& drive = Access::drive (p);
        drive.setTargetValue (1.0f);
        // Counts getNextValue calls until smoothing stops, which is the number of blocks the ramp
        // takes.
        int blocks = 0;
        while (drive.isSmoothing())
        {
            drive.getNextValue();
            ++blocks;
        }
        EXPECT_EQ (blocks, c.steps) << c.rate;
    }
}

// Prepared again at 96 kHz, a later change of Drive from 1 to 5 ramps over 48 blocks, as heard
// through processBlock: block k shapes with Drive 1 + 4k/48, and block 48 reaches 5.
TEST_F (BlockProcessing, PreparedAgainAtAnotherRateLaterChangesRampOverItsLength)
{
    prepare (44100.0);
    settle();
    prepare (96000.0);
    set ("dissl", 5.0f);

    const auto shapedHalf = [] (float drive) {
        return tanhf (sinf ((1.0f * 3.14159f) * (0.5f * 0.88f)) * drive) * 1.0f;
    };
    const auto settled = shapedHalf (5.0f);

    // Block k sits k/48 of the way from 1 to 5; for example, block 24 shapes with Drive 3. From
    // block 48 onward the output is the settled value.
    for (int block = 1; block <= 50; ++block)
    {
        const auto shaped = processOne (0.5f);

        if (block < 48)
        {
            EXPECT_NEAR (shaped, shapedHalf (1.0f + 4.0f * (float) block / 48.0f), 2e-6f) << block;
            // Each block before 48 must differ from the settled output, so a ramp that ends early
            // fails.
            EXPECT_NE (shaped, settled) << block;
        }
        else
        {
            EXPECT_NEAR (shaped, settled, 1e-7f) << block;
        }
    }
}

TEST_F (BlockProcessing, ASecondPrepareEndsTheRamp)
{
    prepare (44100.0);
    // One block at 44100 Hz leaves Drive partway through its ramp, at 1/22.
    processOne (0.5f);
    ASSERT_TRUE (Access::drive (processor).isSmoothing());

    // The second prepare sets every smoother to its target, so the next block runs with Drive 1
    // and the stored Input.
    prepare (48000.0);
    processOne (0.5f);
    EXPECT_EQ (Access::drive (processor).getCurrentValue(), 1.0f);
    EXPECT_EQ (Access::input (processor).getCurrentValue(), raw (ParameterIds::input));
}

TEST_F (BlockProcessing, AChangeRestartsAFullRampFromTheValueInUse)
{
    prepare (44100.0);
    settle();
    set (ParameterIds::drive, 3.2f);
    processOne (0.0f);
    // Drive was settled at 1, and the new target 3.2 starts a fresh 22-step ramp from there, so
    // one block gives 1 + 2.2/22 = 1.1.
    EXPECT_NEAR (Access::drive (processor).getCurrentValue(), 1.0f + 2.2f / 22.0f, 1e-5);
}

TEST_F (BlockProcessing, AnEmptyBlockStillAdvancesTheSmoothers)
{
    prepare (44100.0);
    juce::AudioBuffer<float> empty (2, 0);
    // A block with zero samples still takes one smoother step, leaving Drive at 1/22.
    processor.processBlock (empty, midi);
    EXPECT_NEAR (Access::drive (processor).getCurrentValue(), 1.0f / 22.0f, 1e-7);
}

TEST_F (BlockProcessing, MonoShapesOnlyChannelZero)
{
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (processor.setBusesLayout (mono));
    prepare();
    settle();

    juce::AudioBuffer<float> buffer (1, 1);
    buffer.setSample (0, 0, 0.5f);
    processor.processBlock (buffer, midi);
    // The single channel shapes 0.5 to 0.7541, as in the stereo worked example.
    EXPECT_NEAR (buffer.getSample (0, 0), 0.7541f, 5e-5);
}

TEST_F (BlockProcessing, OutputsWithoutAnInputAreCleared)
{
    struct Case
    {
        juce::AudioChannelSet in;
        // clearedFrom is the first output channel without a matching input: 1 for a mono input, 0
        // for none.
        int clearedFrom;
    };
    // The processor refuses these layouts; a host that forces one must still get silence.
    struct AnyLayout : ZarnAudioProcessor
    {
        // Accepting every layout lets setBusesLayout force layouts that the processor itself would
        // refuse.
        bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
    };

    for (const auto& c :
         { Case { juce::AudioChannelSet::mono(), 1 }, Case { juce::AudioChannelSet::disabled(), 0 } })
    {
        AnyLayout p;
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        ASSERT_TRUE (p.setBusesLayout (layout));
        ASSERT_EQ (p.getTotalNumInputChannels(), c.in.size());
        p.prepareToPlay (44100.0, 16);

        juce::AudioBuffer<float> buffer (2, 16);
        // Both outputs are filled with 0.25 first, so that any channel left uncleared shows up.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 16; ++i)
                buffer.setSample (ch, i, 0.25f);

        p.processBlock (buffer, midi);
        for (int ch = c.clearedFrom; ch < 2; ++ch)
            EXPECT_EQ (buffer.getMagnitude (ch, 0, 16), 0.0f) << ch;
        // Drive has advanced, which shows that the block was processed and not skipped.
        EXPECT_GT (ZarnAudioProcessorTestAccess::drive (p).getCurrentValue(), 0.0f);
    }
}
