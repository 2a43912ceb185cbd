// The vectorised channel loop for the plug-in's switches. This file is compiled twice (see
// cmake/VectorKernel.cmake): with QEL_VECTOR_WIDTH=4 for the x86-64 baseline and with
// QEL_VECTOR_WIDTH=8, -mavx2 -mfma for AVX2. No fast-math: the products keep the scalar formulas'
// order, and the switches' comparisons keep their NaN rules.

#include "WaveshaperVector.h"
#include "WaveshaperVectorBody.h"

#if QEL_VECTOR_WIDTH == 8
namespace WaveshaperAvx2
#else
namespace WaveshaperSse2
#endif
{
    void processChannel (float* samples, int numSamples, const Waveshaper::BlockValues& v,
                         const std::atomic<float>& bypass, const std::atomic<float>& algo) noexcept
    {
        WaveshaperVectorBody::processChannel (samples, numSamples, v, bypass, algo);
    }
}
