#pragma once

#include <atomic>
#include <cmath>

// The two sine / hyperbolic-tangent formulas, free of any plug-in types so that they can be
// tested and measured on their own. All arithmetic is single precision, in the order written.
class Waveshaper
{
public:
    // Not pi: the formulas were tuned with this constant.
    static constexpr float c = 3.14159f;

    // The per-block values: one smoother step each, and the two products formed once per block.
    struct BlockValues
    {
        float drive = 0.0f, input = 0.0f, output = 0.0f, fm = 0.0f;
        float fmTimesDrive = 0.0f, fmTimesC = 0.0f;
    };

    static BlockValues cook (float drive, float input, float output, float fm) noexcept
    {
        return { drive, input, output, fm, fm * drive, fm * c };
    }

    // Formula 1 ("ALGORITHM 1"): the hyperbolic tangent of the driven sine.
    static float formula1 (float sample, const BlockValues& v) noexcept
    {
        const float x = sample * v.input;
        return tanhf (sinf (v.fmTimesC * x) * v.drive) * v.output;
    }

    // Formula 2 ("ALGORITHM 2"): the sine of the driven hyperbolic tangent.
    static float formula2 (float sample, const BlockValues& v) noexcept
    {
        const float x = sample * v.input;
        return sinf ((v.fmTimesDrive / c) * tanhf (x * v.drive)) * v.output;
    }

    // Shapes one channel in place. The two switches are read for every sample, so a flip made
    // while the block runs takes effect from the next sample: a sample is shaped while bypass < 1,
    // with formula 2 while algo > 0.
    static void processChannel (float* samples, int numSamples, const BlockValues& v,
                                const std::atomic<float>& bypass, const std::atomic<float>& algo) noexcept;
};
