#pragma once

#include "Waveshaper.h"

#include <array>
#include <atomic>

// The waveshaper's channel loop, one build per level: the scalar formulas for x86-64 processors below
// SSE4.2, and one kernel source over Highway for SSE4, AVX2 (with FMA) and AVX-512. best() picks one
// from what the processor has.
struct WaveshaperKernel
{
    // Shapes one channel in place. A sample is shaped while bypass < 1 (a NaN leaves it untouched),
    // with formula 2 while algo > 0 (a NaN selects formula 1); a flip made while the block runs takes
    // effect from the next sample.
    using ProcessChannel = void (*) (float* samples, int numSamples, const Waveshaper::BlockValues&,
                                     const std::atomic<float>& bypass,
                                     const std::atomic<float>& algo) noexcept;

    const char* name;
    ProcessChannel processChannel;
    bool (*supportedHere)() noexcept;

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
