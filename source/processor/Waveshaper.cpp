#include "Waveshaper.h"

void Waveshaper::processChannel (float* samples, int numSamples, const BlockValues& v,
                                 const std::atomic<float>& bypass, const std::atomic<float>& algo) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        if (! (bypass.load (std::memory_order_relaxed) < 1.0f))
            continue;

        samples[i] = algo.load (std::memory_order_relaxed) > 0.0f ? formula2 (samples[i], v)
                                                                   : formula1 (samples[i], v);
    }
}
