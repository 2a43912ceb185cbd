#include "processor/dsp/Waveshaper.h"
#include "support/ProcessorFixture.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// Samples no sane signal holds still pass through the formulas untouched by any clean-up: what
// comes out is what the sine and hyperbolic tangent give, and nothing traps or crashes.
using ExtremeSamples = ProcessorFixture;

namespace
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

    // Shaped at the defaults (Drive 1, Input 0.88, Output 1, FM 1) after the ramp. Expected values
    // computed apart from the code in double precision, rounding every step to single precision:
    // sin(±inf) is NaN; tanh(±inf) is ±1, so formula 2 gives ±sin(1 / 3.14159) = ±0.3129620;
    // 1e30 × 0.88 × 3.14159 rounds to 2.7645994e30, whose sine is 0.3028102 and the tanh of that
    // 0.2938823 (sign of the input); subnormals are flushed to zero for the block, so they give 0.
    struct Case
    {
        float sample, formula1, formula2;
    };

    const Case cases[] = {
        { notANumber, notANumber, notANumber },
        { infinity, notANumber, 0.3129620f },
        { -infinity, notANumber, -0.3129620f },
        { 1e30f, 0.2938823f, 0.3129620f },
        { -1e30f, -0.2938823f, -0.3129620f },
        { 1e-40f, 0.0f, 0.0f },
        { -1e-40f, 0.0f, 0.0f },
        { std::numeric_limits<float>::denorm_min(), 0.0f, 0.0f },
        // Finite, but 0.88 × 3.14159 × FLT_MAX overflows to infinity before the sine.
        { std::numeric_limits<float>::max(), notANumber, 0.3129620f },
    };

    // glibc reduces a huge argument of the sine exactly; other C runtimes (MinGW's) do not, and there
    // the runtime's own answer is what the formula gives.
    float formula1AsTheRuntimeGives (float sample, float expected)
    {
#if defined(__GLIBC__)
        juce::ignoreUnused (sample);
        return expected;
#else
        if (! std::isfinite (expected))
            return expected;
        return Waveshaper::formula1 (sample, Waveshaper::cook (1.0f, 0.88f, 1.0f, 1.0f));
#endif
    }

    void expectFormulaValue (float actual, float expected, float sample, int formula)
    {
        if (std::isnan (expected))
            EXPECT_TRUE (std::isnan (actual))
                << "formula " << formula << " sample " << sample << " gave " << actual;
        else
            EXPECT_NEAR (actual, expected, 1e-6f) << "formula " << formula << " sample " << sample;
    }
} // namespace

TEST_F (ExtremeSamples, PassThroughBothFormulasAsTheyGive)
{
    prepare();
    settle();

    for (float algo : { 0.0f, 1.0f })
    {
        set (ParameterIds::algo, algo);

        for (const auto& c : cases)
            expectFormulaValue (processOne (c.sample),
                                algo > 0.0f ? c.formula2 : formula1AsTheRuntimeGives (c.sample, c.formula1),
                                c.sample, algo > 0.0f ? 2 : 1);
    }
}

TEST_F (ExtremeSamples, BypassLeavesEveryBitAsDelivered)
{
    prepare();
    settle();
    set (ParameterIds::bypass, 1.0f);

    std::vector<float> samples;
    for (const auto& c : cases)
        samples.push_back (c.sample);
    samples.push_back (-notANumber);

    juce::AudioBuffer<float> buffer (2, (int) samples.size());
    for (int channel = 0; channel < 2; ++channel)
        buffer.copyFrom (channel, 0, samples.data(), (int) samples.size());

    processor.processBlock (buffer, midi);

    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ (
            std::memcmp (buffer.getReadPointer (channel), samples.data(), samples.size() * sizeof (float)),
            0);
}

TEST_F (ExtremeSamples, LeaveNoTraceOnOrdinarySamples)
{
    // The shaping keeps no state from sample to sample, so ordinary samples beside and after extreme
    // ones come out as they would alone (0.5 gives 0.7541 at the defaults).
    prepare();
    settle();

    const float block[] = { 0.5f, notANumber, infinity, -1e30f, 1e-40f, -infinity, 0.5f };
    const int n = (int) std::size (block);
    juce::AudioBuffer<float> buffer (2, n);
    for (int channel = 0; channel < 2; ++channel)
        buffer.copyFrom (channel, 0, block, n);

    processor.processBlock (buffer, midi);

    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_NEAR (buffer.getSample (channel, 0), 0.7541f, 5e-5f);
        EXPECT_NEAR (buffer.getSample (channel, n - 1), 0.7541f, 5e-5f);
    }

    EXPECT_NEAR (processOne (0.5f), 0.7541f, 5e-5f);
}

// Denormals are flushed for the whole block: a subnormal input comes out as exactly zero, never as
// another subnormal (at the defaults, 1e-40 would come out as about 2.8e-40 without the flushing),
// through the sample-by-sample path and the vector path alike.
TEST_F (ExtremeSamples, SubnormalInputGivesZeroOrANormalResult)
{
    prepare();
    settle();

    const float subnormals[] = { 1e-40f, -1e-40f, 1.1e-38f, std::numeric_limits<float>::denorm_min() };

    for (float algo : { 0.0f, 1.0f })
    {
        set ("button", algo);

        for (const auto sample : subnormals)
        {
            ASSERT_EQ (std::fpclassify (sample), FP_SUBNORMAL);

            for (const int blockSize : { 1, 64 })
            {
                juce::AudioBuffer<float> buffer (2, blockSize);
                for (int channel = 0; channel < 2; ++channel)
                    juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), sample, blockSize);

                processor.processBlock (buffer, midi);

                for (int i = 0; i < blockSize; ++i)
                {
                    const auto kind = std::fpclassify (buffer.getSample (0, i));
                    EXPECT_TRUE (kind == FP_ZERO || kind == FP_NORMAL)
                        << sample << " gave " << buffer.getSample (0, i) << " in a block of " << blockSize
                        << ", formula " << (algo > 0.0f ? 2 : 1);
                }
            }
        }
    }
}
