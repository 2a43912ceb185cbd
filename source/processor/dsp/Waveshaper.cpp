/*
 * Forwards one channel, its block values and both switches to the given kernel level, which shapes
 * the samples in place.
 */
#include "Waveshaper.h"

#include "WaveshaperKernel.h"

void Waveshaper::processChannel (float* samples, int numSamples, const BlockValues& v,
                                 const std::atomic<float>& bypass, const std::atomic<float>& algo,
                                 const WaveshaperKernel& kernel) noexcept
{
    kernel.processChannel (samples, numSamples, v, bypass, algo);
}
