#pragma once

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
        float drive = 0.0f, input = 0.0f, output = 0.0f;
        float fmTimesDrive = 0.0f, fmTimesC = 0.0f;
    };

    static BlockValues cook (float drive, float input, float output, float fm) noexcept
    {
        return { drive, input, output, fm * drive, fm * c };
    }

    // The scalar formulas are always inlined: the vector files, compiled for AVX2, use them too, and an
    // out-of-line copy from there could be kept by the linker for every caller.

    // Formula 1 ("ALGORITHM 1"): the hyperbolic tangent of the driven sine.
    __attribute__ ((always_inline)) static float formula1 (float sample, const BlockValues& v) noexcept
    {
        const float x = sample * v.input;
        return tanhf (sinf (v.fmTimesC * x) * v.drive) * v.output;
    }

    // Formula 2 ("ALGORITHM 2"): the sine of the driven hyperbolic tangent.
    __attribute__ ((always_inline)) static float formula2 (float sample, const BlockValues& v) noexcept
    {
        const float x = sample * v.input;
        return sinf ((v.fmTimesDrive / c) * tanhf (x * v.drive)) * v.output;
    }

    // Both switches are read for every sample, in batches of this many: a batch whose readings are all
    // the same goes through the vector formulas; one within which a switch moved is shaped sample by
    // sample with fresh readings.
    static constexpr int batchSize = 16;
};
