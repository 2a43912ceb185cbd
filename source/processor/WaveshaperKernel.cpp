#include "WaveshaperKernel.h"

#include "WaveshaperVector.h"

const WaveshaperKernel& WaveshaperKernel::baseline() noexcept
{
    static constexpr WaveshaperKernel kernel { "sse2", WaveshaperSse2::processChannel };
    return kernel;
}

const WaveshaperKernel& WaveshaperKernel::avx2() noexcept
{
    static constexpr WaveshaperKernel kernel { "avx2", WaveshaperAvx2::processChannel };
    return kernel;
}

bool WaveshaperKernel::avx2Supported() noexcept
{
    // May run from a static initialiser, before the runtime has filled in the CPU model.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
}

const WaveshaperKernel& WaveshaperKernel::best() noexcept
{
    static const WaveshaperKernel& chosen = avx2Supported() ? avx2() : baseline();
    return chosen;
}
