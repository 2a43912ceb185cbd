#pragma once

#include "Waveshaper.h"

#include <atomic>

// The vectorised channel loop, one namespace per level. WaveshaperVector.cpp defines it and is compiled
// once for each (see cmake/VectorKernel.cmake).
#define QEL_DECLARE_VECTOR_CHANNEL(level)                                                                  \
    namespace level                                                                                        \
    {                                                                                                      \
        void processChannel (float* samples, int numSamples, const Waveshaper::BlockValues& v,             \
                             const std::atomic<float>& bypass, const std::atomic<float>& algo) noexcept;   \
    }

QEL_DECLARE_VECTOR_CHANNEL (WaveshaperScalar)
QEL_DECLARE_VECTOR_CHANNEL (WaveshaperSse4)
QEL_DECLARE_VECTOR_CHANNEL (WaveshaperAvx2)
QEL_DECLARE_VECTOR_CHANNEL (WaveshaperAvx512)

#undef QEL_DECLARE_VECTOR_CHANNEL
