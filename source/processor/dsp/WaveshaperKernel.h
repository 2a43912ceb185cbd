#pragma once

#include "Waveshaper.h"

#include <array>

// The waveshaper's channel loop, one build per level: the scalar formulas for x86-64 processors below
// SSE4.2, and one kernel source over Highway for SSE4, AVX2 (with FMA) and AVX-512. best() picks one
// from what the processor has.
struct WaveshaperKernel
{
    using ProcessChannel = void (*) (float* samples, int numSamples, const Waveshaper::BlockValues&,
                                     const std::atomic<float>& bypass,
                                     const std::atomic<float>& algo) noexcept;

    const char* name;
    ProcessChannel processChannel;
    bool (*supportedHere) () noexcept;

    bool runsHere() const noexcept { return supportedHere(); }

    // Every level, narrowest first.
    static const std::array<WaveshaperKernel, 4>& levels() noexcept;

    // The level of that name ("scalar", "sse4", "avx2", "avx512"), or nullptr.
    static const WaveshaperKernel* named (const char* name) noexcept;

    // The widest level this processor runs. Decided once, on the first call. Call it off the audio
    // thread (the processor does so when it is constructed), since the first call initialises a guarded
    // static.
    static const WaveshaperKernel& best() noexcept;
};
