#pragma once

#include "Waveshaper.h"

// The waveshaper's channel loop, vectorised: one build for the x86-64 baseline (SSE2, four lanes) and
// one for AVX2 with FMA (eight lanes), both calling glibc's vector sine and hyperbolic tangent.
// best() picks the AVX2 build when the processor has it.
struct WaveshaperKernel
{
    using ProcessChannel = void (*) (float* samples, int numSamples, const Waveshaper::BlockValues&,
                                     const std::atomic<float>& bypass,
                                     const std::atomic<float>& algo) noexcept;

    const char* name;
    ProcessChannel processChannel;

    static const WaveshaperKernel& baseline() noexcept;
    static const WaveshaperKernel& avx2() noexcept;

    static bool avx2Supported() noexcept;

    // Decided once, on the first call. Call it off the audio thread (the processor does so when it is
    // constructed), since the first call initialises a guarded static.
    static const WaveshaperKernel& best() noexcept;
};
