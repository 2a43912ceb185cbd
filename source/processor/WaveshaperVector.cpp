// The vector formulas. This file is compiled twice (see cmake/VectorKernel.cmake): with
// QEL_VECTOR_WIDTH=4 for the x86-64 baseline and with QEL_VECTOR_WIDTH=8, -mavx2 -mfma for AVX2.
// No fast-math: the products keep the scalar formulas' order, and the switches (with their NaN rules)
// are decided by the caller before a run reaches this file.

#include "VectorMath.h"
#include "WaveshaperVectorFormulas.h"

#if QEL_VECTOR_WIDTH == 8
namespace WaveshaperAvx2
#else
namespace WaveshaperSse2
#endif
{
    using namespace VectorMath;

    void formula1 (float* samples, int numSamples, const Waveshaper::BlockValues& v) noexcept
    {
        const float input = v.input, drive = v.drive, output = v.output, fmTimesC = v.fmTimesC;

        transform (samples, numSamples, [=] (Vec sample)
                   {
                       const Vec x = sample * input;
                       return tanh (sin (fmTimesC * x) * drive) * output;
                   });
    }

    void formula2 (float* samples, int numSamples, const Waveshaper::BlockValues& v) noexcept
    {
        const float input = v.input, drive = v.drive, output = v.output;
        const float sineScale = v.fmTimesDrive / Waveshaper::c;

        transform (samples, numSamples, [=] (Vec sample)
                   {
                       const Vec x = sample * input;
                       return sin (sineScale * tanh (x * drive)) * output;
                   });
    }
}
