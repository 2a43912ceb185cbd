/*
 * Defines, for one instruction-set level, the bare vector formulas sine then tanh and tanh then
 * sine from each maths library the build has, and lists them for the benchmarks as named pairs of
 * function pointers. Every function rewrites the samples in place through VectorMath's transform,
 * so the floor costs only the library calls. The libmvec entries exist only when their flag is
 * set, and the SLEEF entries only when SLEEF is enabled and the level is not the scalar one.
 */
#include "FloorKernel.h"

#include "processor/dsp/VectorMath.h"

#if QEL_WITH_SLEEF && ! QEL_KERNEL_SCALAR
    #include <sleef.h>
#endif

// This level's namespace (FloorSse4, …), named once so that the braces below read plainly.
#define QEL_FLOOR_LEVEL QEL_LEVEL_NAMESPACE (Floor)

namespace QEL_FLOOR_LEVEL
{
    using namespace VectorMath;

    // Highway's own functions, without the kernel's care for arguments outside their accurate range.
    void highwaySineThenTanh (float* samples, int numSamples) noexcept
    {
        transform (samples, numSamples, [] (Vec x) { return hn::Tanh (tag, hn::Sin (tag, x)); });
    }

    void highwayTanhThenSine (float* samples, int numSamples) noexcept
    {
        transform (samples, numSamples, [] (Vec x) { return hn::Sin (tag, hn::Tanh (tag, x)); });
    }

#if QEL_VECTOR_MATHS_LIBMVEC
    void libmvecSineThenTanh (float* samples, int numSamples) noexcept
    {
        transform (samples, numSamples, [] (Vec x) { return tanh (sin (x)); });
    }

    void libmvecTanhThenSine (float* samples, int numSamples) noexcept
    {
        transform (samples, numSamples, [] (Vec x) { return sin (tanh (x)); });
    }
#endif

#if QEL_WITH_SLEEF && ! QEL_KERNEL_SCALAR
    // SLEEF's faster accuracy class, 3.5 ULP.
    #if HWY_TARGET == HWY_AVX3
    inline Vec sleefSin (Vec x) noexcept
    {
        // The lane count of each SLEEF call follows the target's vector width: 16 floats for
        // AVX-512, 8 for AVX2 and 4 otherwise. The raw register is passed in and the result is
        // wrapped back into Highway's vector type.
        return fromRaw (Sleef_sinf16_u35avx512f (x.raw));
    }
    inline Vec sleefTanh (Vec x) noexcept
    {
        return fromRaw (Sleef_tanhf16_u35avx512f (x.raw));
    }
    #elif HWY_TARGET == HWY_AVX2
    inline Vec sleefSin (Vec x) noexcept
    {
        return fromRaw (Sleef_sinf8_u35avx2 (x.raw));
    }
    inline Vec sleefTanh (Vec x) noexcept
    {
        return fromRaw (Sleef_tanhf8_u35avx2 (x.raw));
    }
    #else
    inline Vec sleefSin (Vec x) noexcept
    {
        return fromRaw (Sleef_sinf4_u35sse4 (x.raw));
    }
    inline Vec sleefTanh (Vec x) noexcept
    {
        return fromRaw (Sleef_tanhf4_u35sse4 (x.raw));
    }
    #endif

    void sleefSineThenTanh (float* samples, int numSamples) noexcept
    {
        transform (samples, numSamples, [] (Vec x) { return sleefTanh (sleefSin (x)); });
    }

    void sleefTanhThenSine (float* samples, int numSamples) noexcept
    {
        transform (samples, numSamples, [] (Vec x) { return sleefSin (sleefTanh (x)); });
    }
#endif

    // The highway pair is always first and always present, so every level's list has at least one
    // entry.
    std::vector<FloorFunctions> libraries()
    {
        return
        {
            { "highway", highwaySineThenTanh, highwayTanhThenSine },
#if QEL_VECTOR_MATHS_LIBMVEC
                { "libmvec", libmvecSineThenTanh, libmvecTanhThenSine },
#endif
#if QEL_WITH_SLEEF && ! QEL_KERNEL_SCALAR
                { "sleef", sleefSineThenTanh, sleefTanhThenSine },
#endif
        };
    }
} // namespace QEL_FLOOR_LEVEL
