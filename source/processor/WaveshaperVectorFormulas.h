#pragma once

#include "Waveshaper.h"

// The vector builds of the two formulas, one namespace per instruction set. The functions are
// defined by WaveshaperVector.cpp, which is compiled once for each.
#define QEL_DECLARE_VECTOR_FORMULAS(isa)                                                                   \
    namespace isa                                                                                          \
    {                                                                                                      \
        void formula1 (float* samples, int numSamples, const Waveshaper::BlockValues& v) noexcept;         \
        void formula2 (float* samples, int numSamples, const Waveshaper::BlockValues& v) noexcept;         \
    }

QEL_DECLARE_VECTOR_FORMULAS (WaveshaperSse2)
QEL_DECLARE_VECTOR_FORMULAS (WaveshaperAvx2)

#undef QEL_DECLARE_VECTOR_FORMULAS
