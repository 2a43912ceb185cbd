#include "WaveshaperKernel.h"

#include <cpuid.h>
#include <cstring>

// The channel loop of each level, one namespace per level: WaveshaperVector.cpp defines it and is
// compiled once for each (see cmake/VectorKernel.cmake).
#define QEL_DECLARE_VECTOR_CHANNEL(level)                                                                \
    namespace level                                                                                      \
    {                                                                                                    \
        void processChannel (float* samples, int numSamples, const Waveshaper::BlockValues& v,           \
                             const std::atomic<float>& bypass, const std::atomic<float>& algo) noexcept; \
    }

QEL_DECLARE_VECTOR_CHANNEL (WaveshaperScalar)
QEL_DECLARE_VECTOR_CHANNEL (WaveshaperSse4)
QEL_DECLARE_VECTOR_CHANNEL (WaveshaperAvx2)
QEL_DECLARE_VECTOR_CHANNEL (WaveshaperAvx512)

#undef QEL_DECLARE_VECTOR_CHANNEL

namespace
{
    // What each level is compiled for (cmake/VectorKernel.cmake). May run from a static initialiser,
    // before the runtime has filled in the CPU model.
    bool sse4Supported() noexcept
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("sse4.2");
    }

    // Not every compiler's __builtin_cpu_supports knows F16C; the processor's own report has it.
    bool f16cSupported() noexcept
    {
        unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
        return __get_cpuid (1, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_F16C) != 0;
    }

    bool avx2Supported() noexcept
    {
        return sse4Supported() && __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma")
               && __builtin_cpu_supports ("bmi") && __builtin_cpu_supports ("bmi2") && f16cSupported();
    }

    bool avx512Supported() noexcept
    {
        return avx2Supported() && __builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512bw")
               && __builtin_cpu_supports ("avx512dq") && __builtin_cpu_supports ("avx512vl");
    }

    bool everywhere() noexcept
    {
        return true;
    }
} // namespace

const std::array<WaveshaperKernel, 4>& WaveshaperKernel::levels() noexcept
{
    static constexpr std::array<WaveshaperKernel, 4> all { {
        { "scalar", WaveshaperScalar::processChannel, everywhere },
        { "sse4", WaveshaperSse4::processChannel, sse4Supported },
        { "avx2", WaveshaperAvx2::processChannel, avx2Supported },
        { "avx512", WaveshaperAvx512::processChannel, avx512Supported },
    } };
    return all;
}

const WaveshaperKernel* WaveshaperKernel::named (const char* name) noexcept
{
    for (const auto& level : levels())
        if (std::strcmp (level.name, name) == 0)
            return &level;
    return nullptr;
}

const WaveshaperKernel& WaveshaperKernel::best() noexcept
{
    static const WaveshaperKernel& chosen = []() -> const WaveshaperKernel& {
        const WaveshaperKernel* widest = &levels().front();
        for (const auto& level : levels())
            if (level.runsHere())
                widest = &level;
        return *widest;
    }();
    return chosen;
}
