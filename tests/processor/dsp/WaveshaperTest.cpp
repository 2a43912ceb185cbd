/*
 * Runs every kernel level of the waveshaper against reference formulas built on the C runtime's
 * sinf and tanhf. It covers all 32 corners of the parameter ranges, inputs far out of range, run
 * lengths around the batch size, zero input, bypass, and switch changes in the middle of a block.
 * WaveshaperPath is parameterised by level name and skips levels this processor cannot run. shape
 * cooks the four controls with Waveshaper::cook and passes bypass and algo as atomics. A last test
 * checks which level best() chooses.
 */
#include "processor/dsp/Waveshaper.h"
#include "processor/dsp/WaveshaperKernel.h"

#include "ScriptedWaveshaperVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
    // One setting of the four controls, plus which of the two formulas applies.
    struct Corner
    {
        float drive, input, output, fm;
        bool second;
    };

    // The formulas written out afresh with the C runtime's functions: the reference for the vector paths.
    float reference (float sample, const Corner& k)
    {
        const float x = sample * k.input;

        if (k.second)
            return sinf (((k.fm * k.drive) / 3.14159f) * tanhf (x * k.drive)) * k.output;

        // In both formulas a zero sample gives sin(0) and tanh(0), so zero maps to zero whatever
        // the controls are.
        return tanhf (sinf ((k.fm * 3.14159f) * x) * k.drive) * k.output;
    }

    std::vector<Corner> everyCorner()
    {
        // Both ends of each range and both formulas give 2⁵ = 32 corners.
        std::vector<Corner> corners;
        for (float drive : { 1.0f, 10.0f })
            for (float input : { 0.0f, 1.75f })
                for (float output : { 0.0f, 1.0f })
                    for (float fm : { 1.0f, 18.0f })
                        for (bool second : { false, true })
                            corners.push_back ({ drive, input, output, fm, second });
        return corners;
    }

    std::string describe (const Corner& k)
    {
        return "drive " + std::to_string (k.drive) + " input " + std::to_string (k.input) + " output "
               + std::to_string (k.output) + " fm " + std::to_string (k.fm)
               + (k.second ? " formula 2" : " formula 1");
    }

    // An absolute bound, applied to outputs that stay within ±output.
    constexpr float tolerance = 1e-5f;
} // namespace

// Each test runs once per level of the kernel, calling it explicitly.
class WaveshaperPath : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        // Skips rather than fails, so the suite passes on processors without the wider
        // instructions.
        if (! kernel().runsHere())
            GTEST_SKIP() << "this processor lacks the instructions of " << GetParam();
    }

    // The pointer from named is dereferenced unchecked, so the test parameter must be a level name
    // it knows.
    const WaveshaperKernel& kernel() const { return *WaveshaperKernel::named (GetParam()); }

    // The same channel loop, built for scripted switches.
    ScriptedWaveshaperVector::ProcessChannel scriptedChannel() const
    {
        return ScriptedWaveshaperVector::named (GetParam());
    }

    void shape (float* samples, int numSamples, const Corner& k, float bypass = 0.0f) const
    {
        // Algo is 1 for formula 2 and 0 for formula 1. A bypass of 0 means the samples are shaped.
        const std::atomic<float> bypassValue { bypass }, algoValue { k.second ? 1.0f : 0.0f };
        kernel().processChannel (samples, numSamples, Waveshaper::cook (k.drive, k.input, k.output, k.fm),
                                 bypassValue, algoValue);
    }

    void shape (std::vector<float>& samples, const Corner& k, float bypass = 0.0f) const
    {
        shape (samples.data(), static_cast<int> (samples.size()), k, bypass);
    }
};

INSTANTIATE_TEST_SUITE_P (Levels, WaveshaperPath, ::testing::Values ("scalar", "sse4", "avx2", "avx512"),
                          [] (const auto& test) { return std::string (test.param); });

TEST_P (WaveshaperPath, MatchesTheScalarFormulasFromMinusFourToFourAtEveryCorner)
{
    std::vector<float> inputs;
    // Runs from −4 to 4 in steps of 1/512, 4097 samples in all.
    for (int i = -2048; i <= 2048; ++i)
        inputs.push_back (static_cast<float> (i) / 512.0f);

    for (const auto& k : everyCorner())
    {
        auto samples = inputs;
        shape (samples, k);

        float worst = 0.0f;
        for (size_t i = 0; i < inputs.size(); ++i)
            worst = std::max (worst, std::abs (samples[i] - reference (inputs[i], k)));

        EXPECT_LE (worst, tolerance) << describe (k);
    }
}

TEST_P (WaveshaperPath, MatchesTheScalarFormulasFarOutsideTheUsualRange)
{
    const std::vector<float> inputs { -1.0e30f, -3.0e6f, -12345.678f, -100.0f, -37.5f,
                                      41.3f,    99.99f,  7777.7f,     2.5e5f,  1.0e30f };

    for (const auto& k : everyCorner())
    {
        auto samples = inputs;
        shape (samples, k);

        for (size_t i = 0; i < inputs.size(); ++i)
        {
            EXPECT_NEAR (samples[i], reference (inputs[i], k), tolerance)
                << describe (k) << " sample " << inputs[i];
            // Both formulas end in a sine or a tanh times output, so no sample may exceed output
            // in magnitude, even for inputs near 1e30.
            EXPECT_LE (std::abs (samples[i]), k.output) << describe (k) << " sample " << inputs[i];
        }
    }
}

TEST_P (WaveshaperPath, ShapesRunsOfEveryLengthAndNothingBeyondThem)
{
    for (bool second : { false, true })
    {
        const Corner k { 5.0f, 0.88f, 0.7f, 2.0f, second };

        // Covers the empty run, partial batches and full ones, and tails up to one past three
        // batches.
        for (int length = 0; length <= 3 * Waveshaper::batchSize + 1; ++length)
        {
            std::vector<float> delivered;
            // Nine extra samples past the run must come back untouched, which catches writes
            // beyond numSamples.
            for (int i = 0; i < length + 9; ++i)
                delivered.push_back (0.37f - 0.11f * static_cast<float> (i));

            auto samples = delivered;
            shape (samples.data(), length, k);

            for (size_t i = 0; i < samples.size(); ++i)
            {
                if (i < (size_t) length)
                    EXPECT_NEAR (samples[i], reference (delivered[i], k), tolerance)
                        << "length " << length << " sample " << i;
                else
                    EXPECT_EQ (samples[i], delivered[i]) << "length " << length << " sample " << i;
            }
        }
    }
}

TEST_P (WaveshaperPath, ASampleOfZeroStaysZero)
{
    for (const auto& k : everyCorner())
    {
        std::vector<float> samples (37, 0.0f);
        shape (samples, k);
        for (float s : samples)
            EXPECT_EQ (s, 0.0f) << describe (k);
    }
}

TEST_P (WaveshaperPath, BypassAtOneOrNaNLeavesEverySampleAsDelivered)
{
    for (float bypass : { 1.0f, std::nanf ("") })
    {
        std::vector<float> samples { 0.5f, -3.25f, 1.0e20f, -0.0f, 0.001f };
        const auto delivered = samples;
        // The harshest corner, so any shaping would change every sample but −0.0.
        shape (samples, { 10.0f, 1.75f, 0.3f, 18.0f, true }, bypass);
        EXPECT_EQ (samples, delivered) << bypass;
    }
}

// A flip placed at every reading in and around the first batches. Samples shaped before it keep the old
// setting, and from the first sample that has the new one on, all do. Each sample takes at least one
// reading of its own, so sample i has the new setting whenever the flip came at reading i or earlier.
TEST_P (WaveshaperPath, AFlipTakesEffectFromTheNextSample)
{
    const float nan = std::nanf ("");
    struct Case
    {
        const char* what;
        bool flipsBypass;
        float before, after, other;
    };
    const Case cases[] = {
        { "bypass switched on", true, 0.0f, 1.0f, 0.0f },
        { "bypass switched off", true, 1.0f, 0.0f, 1.0f },
        { "bypass becomes NaN", true, 0.5f, nan, 1.0f },
        { "bypass moves below one", true, 0.2f, 0.99f, 1.0f },
        { "algo switched on", false, 0.0f, 1.0f, 0.0f },
        { "algo switched off", false, 0.01f, 0.0f, 0.99f },
        { "algo becomes NaN", false, 1.0f, nan, 0.0f },
        { "algo moves above zero", false, 0.3f, 1.0f, 0.0f },
        { "algo moves while bypassed", false, 0.0f, 1.0f, 1.0f },
    };

    constexpr int n = 3 * Waveshaper::batchSize + 5;
    const Corner shape { 5.0f, 0.88f, 0.7f, 2.0f, false };
    const auto values = Waveshaper::cook (shape.drive, shape.input, shape.output, shape.fm);

    for (const auto& c : cases)
    {
        // What a sample becomes with the switches before or after the flip, by the scalar formulas.
        auto expected = [&] (float sample, bool afterFlip) {
            const float flipped = afterFlip ? c.after : c.before;
            const float bypass = c.flipsBypass ? flipped : c.other, algo = c.flipsBypass ? c.other : flipped;
            if (! (bypass < 1.0f))
                return sample;
            auto k = shape;
            k.second = algo > 0.0f;
            return reference (sample, k);
        };

        // Going past n includes flips that come after every reading, where the whole block keeps
        // the old setting.
        for (long flipAt = 0; flipAt <= n + 2; ++flipAt)
        {
            // Only one switch flips in each case. The other holds c.other on both sides of the
            // flip.
            const ScriptedSwitch flipping { c.before, c.after, flipAt }, steady { c.other, c.other, 0 };

            float samples[n], delivered[n];
            for (int i = 0; i < n; ++i)
                samples[i] = delivered[i] = -1.2f + 0.05f * static_cast<float> (i);

            scriptedChannel() (samples, n, values, c.flipsBypass ? flipping : steady,
                               c.flipsBypass ? steady : flipping);

            // The last sample that does not match the new setting. Everything up to it must match
            // the old one, so no sample mixes the two settings.
            int lastNotNew = -1;
            for (int i = 0; i < n; ++i)
                if (std::abs (samples[i] - expected (delivered[i], true)) > tolerance)
                    lastNotNew = i;

            for (int i = 0; i <= lastNotNew; ++i)
                EXPECT_NEAR (samples[i], expected (delivered[i], false), tolerance)
                    << c.what << ", flip at reading " << flipAt << ", sample " << i;

            // For example, a flip at reading 0 requires lastNotNew to be −1, so every sample has
            // the new setting.
            EXPECT_LT (lastNotNew, flipAt) << c.what;
        }
    }
}

TEST (WaveshaperKernelChoice, BestIsTheWidestLevelTheProcessorHas)
{
    // Relies on the list running from narrowest to widest, so the last level that runs is the
    // widest.
    const char* widest = "scalar";
    for (const char* name : { "sse4", "avx2", "avx512" })
        if (WaveshaperKernel::named (name)->runsHere())
            widest = name;

    EXPECT_STREQ (WaveshaperKernel::best().name, widest);
    EXPECT_TRUE (WaveshaperKernel::named ("scalar")->runsHere());
    // An unknown level name gives null, not the scalar kernel.
    EXPECT_EQ (WaveshaperKernel::named ("sse2"), nullptr);
}
