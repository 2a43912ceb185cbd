// The vectorised channel loop for the plug-in's switches. This file is compiled once per level (see
// cmake/VectorKernel.cmake): scalar for the x86-64 baseline, then SSE4, AVX2 and AVX-512 over Highway.
// No fast-math: the products keep the scalar formulas' order, and the switches' comparisons keep their
// NaN rules.

#include "WaveshaperVectorBody.h"

// This level's namespace (WaveshaperSse4, …), named once so that the braces below read plainly.
#define QEL_WAVESHAPER_LEVEL QEL_LEVEL_NAMESPACE (Waveshaper)

namespace QEL_WAVESHAPER_LEVEL
{
    void processChannel (float* samples, int numSamples, const Waveshaper::BlockValues& v,
                         const std::atomic<float>& bypass, const std::atomic<float>& algo) noexcept
    {
#if QEL_KERNEL_SCALAR
        WaveshaperVectorBody::shapeSampleBySample (samples, numSamples, v, bypass, algo);
#else
        WaveshaperVectorBody::processChannel (samples, numSamples, v, bypass, algo);
#endif
    }
} // namespace QEL_WAVESHAPER_LEVEL
