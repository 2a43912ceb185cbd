#pragma once

#include <atomic>
#include <cmath>

struct WaveshaperKernel;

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

    // Samples are shaped in batches: the switches are read for every sample of a batch first, one
    // atomic load each, and the batch then goes through the vector kernel when all its samples share
    // one setting, or sample by sample through the scalar formulas when a switch moved within it.
    static constexpr int batchSize = 16;

    // The switches as read for each sample of one batch.
    struct Switches
    {
        float bypass[batchSize];
        float algo[batchSize];
    };

    // Shapes one channel in place. Both switches are read for every sample, so a flip made while the
    // block runs takes effect from the next sample: a sample is shaped while bypass < 1 (a NaN leaves
    // it untouched), with formula 2 while algo > 0 (a NaN selects formula 1).
    static void processChannel (float* samples, int numSamples, const BlockValues& v,
                                const std::atomic<float>& bypass, const std::atomic<float>& algo,
                                const WaveshaperKernel& kernel) noexcept;

    // Shapes up to batchSize samples with the switch values read for them.
    static void shapeBatch (float* samples, int numSamples, const Switches& switches, const BlockValues& v,
                            const WaveshaperKernel& kernel) noexcept;
};
