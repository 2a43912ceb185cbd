/*
 * Shapes one channel in place, batchSize samples at a time: processChannel reads both switches for
 * each sample into a Switches record, then shapeBatch counts the settings and either skips the
 * batch, hands it whole to one kernel formula, or shapes it sample by sample with the scalar
 * formulas.
 */
#include "Waveshaper.h"

#include "WaveshaperKernel.h"

#include <algorithm>

void Waveshaper::processChannel (float* samples, int numSamples, const BlockValues& v,
                                 const std::atomic<float>& bypass, const std::atomic<float>& algo,
                                 const WaveshaperKernel& kernel) noexcept
{
    Switches switches;

    for (int start = 0; start < numSamples; start += batchSize)
    {
        // The last batch may be short: 40 samples run as 16, 16, then 8.
        const int count = std::min (batchSize, numSamples - start);

        for (int i = 0; i < count; ++i)
        {
            switches.bypass[i] = bypass.load (std::memory_order_relaxed);
            switches.algo[i] = algo.load (std::memory_order_relaxed);
        }

        shapeBatch (samples + start, count, switches, v, kernel);
    }
}

void Waveshaper::shapeBatch (float* samples, int numSamples, const Switches& switches, const BlockValues& v,
                             const WaveshaperKernel& kernel) noexcept
{
    int shaped = 0, second = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        // These comparisons count a NaN as unshaped and as formula 1, which matches the per-sample
        // test below.
        shaped += switches.bypass[i] < 1.0f;
        second += switches.algo[i] > 0.0f;
    }

    if (shaped == 0)
        return;

    // The vector path is taken only when every sample is shaped and all samples pick the same
    // formula. For example, 16 of 16 with algo above 0 selects formula2.
    if (shaped == numSamples && (second == 0 || second == numSamples))
    {
        (second == 0 ? kernel.formula1 : kernel.formula2) (samples, numSamples, v);
        return;
    }

    for (int i = 0; i < numSamples; ++i)
        if (switches.bypass[i] < 1.0f)
            samples[i] = switches.algo[i] > 0.0f ? formula2 (samples[i], v) : formula1 (samples[i], v);
}
