#pragma once

// Single-precision vectors over Highway, and a sine and hyperbolic tangent for them, for the kernel files
// compiled once per level (see cmake/VectorKernel.cmake, which defines QEL_KERNEL_LEVEL and the flags;
// Highway's static target follows the flags). With glibc the maths is glibc's vector library (libmvec),
// which measures faster than Highway's own; elsewhere (MinGW) it is Highway's.
//
// Everything here has internal linkage or lives in Highway's namespace for the target: an inline
// function with external linkage, compiled once with AVX2, could be kept by the linker for the whole
// plug-in and then run on a processor without it.

#include <hwy/highway.h>

#include <hwy/contrib/math/math-inl.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#if ! defined(QEL_KERNEL_LEVEL)
    #error "Compile kernel files through qel_add_vector_variants (cmake/VectorKernel.cmake)"
#endif

#define QEL_CONCATENATE_(a, b) a##b
#define QEL_CONCATENATE(a, b) QEL_CONCATENATE_ (a, b)
// The namespace of this file's build: the prefix, then the level (WaveshaperAvx2, FloorSse4, ...).
#define QEL_LEVEL_NAMESPACE(prefix) QEL_CONCATENATE (prefix, QEL_KERNEL_LEVEL)

#if defined(__GLIBC__) && ! QEL_HIGHWAY_MATHS \
    && (HWY_TARGET == HWY_SSE4 || HWY_TARGET == HWY_AVX2 || HWY_TARGET == HWY_AVX3)
    #define QEL_VECTOR_MATHS_LIBMVEC 1
#else
    #define QEL_VECTOR_MATHS_LIBMVEC 0
#endif

#if QEL_VECTOR_MATHS_LIBMVEC
// glibc's names under the x86-64 vector function ABI: 'b' SSE, 'd' AVX2, 'e' AVX-512, then the lanes.
extern "C"
{
    __m128 _ZGVbN4v_sinf (__m128) noexcept;
    __m128 _ZGVbN4v_tanhf (__m128) noexcept;
    #if HWY_TARGET == HWY_AVX2 || HWY_TARGET == HWY_AVX3
    __m256 _ZGVdN8v_sinf (__m256) noexcept;
    __m256 _ZGVdN8v_tanhf (__m256) noexcept;
    #endif
    #if HWY_TARGET == HWY_AVX3
    __m512 _ZGVeN16v_sinf (__m512) noexcept;
    __m512 _ZGVeN16v_tanhf (__m512) noexcept;
    #endif
}
#endif

namespace
{
    namespace VectorMath
    {
        namespace hn = hwy::HWY_NAMESPACE;

        using Tag = hn::ScalableTag<float>;
        using Vec = hn::Vec<Tag>;

        constexpr Tag tag;
        constexpr int width = static_cast<int> (hn::MaxLanes (tag));

        inline Vec splat (float value) noexcept
        {
            return hn::Set (tag, value);
        }

        // A vector from the instruction set's own register type, as C libraries return it.
        template <typename Raw>
        inline Vec fromRaw (Raw raw) noexcept
        {
            Vec v;
            v.raw = raw;
            return v;
        }

#if QEL_VECTOR_MATHS_LIBMVEC
    #if HWY_TARGET == HWY_AVX3
        inline Vec sin (Vec x) noexcept
        {
            return fromRaw (_ZGVeN16v_sinf (x.raw));
        }
        inline Vec tanh (Vec x) noexcept
        {
            return fromRaw (_ZGVeN16v_tanhf (x.raw));
        }
    #elif HWY_TARGET == HWY_AVX2
        inline Vec sin (Vec x) noexcept
        {
            return fromRaw (_ZGVdN8v_sinf (x.raw));
        }
        inline Vec tanh (Vec x) noexcept
        {
            return fromRaw (_ZGVdN8v_tanhf (x.raw));
        }
    #else
        inline Vec sin (Vec x) noexcept
        {
            return fromRaw (_ZGVbN4v_sinf (x.raw));
        }
        inline Vec tanh (Vec x) noexcept
        {
            return fromRaw (_ZGVbN4v_tanhf (x.raw));
        }
    #endif
#else
        HWY_INLINE Vec sin (Vec x) noexcept
        {
            return hn::Sin (tag, x);
        }
        HWY_INLINE Vec tanh (Vec x) noexcept
        {
            return hn::Tanh (tag, x);
        }
#endif

        // Highway's sine is accurate to about ±39000 and drifts beyond; at ±inf it gives ∓inf, not NaN.
        // Lanes whose argument lies beyond that, or is NaN or subnormal, take the scalar formulas instead
        // (see withScalarLanes). libmvec reduces every argument itself, those included.
        constexpr bool mathsCoversEveryArgument = QEL_VECTOR_MATHS_LIBMVEC;
        constexpr float accurateLimit = 39000.0f;

        HWY_INLINE bool outsideAccurateRange (float argument) noexcept
        {
            const float magnitude = __builtin_fabsf (argument);
            return ! (magnitude <= accurateLimit) || (magnitude < FLT_MIN && argument != 0.0f);
        }

        // The result of a vector formula, except in lanes whose argument (of the formula's first function)
        // the maths does not cover: those lanes take scalarFormula (sample) instead.
        template <typename ScalarFormula>
        HWY_INLINE Vec withScalarLanes (Vec result, Vec argument, Vec samples,
                                        ScalarFormula scalarFormula) noexcept
        {
            if constexpr (mathsCoversEveryArgument)
            {
                return result;
            }
            else
            {
                const Vec magnitude = hn::Abs (argument);
                const auto beyond = hn::Not (hn::Le (magnitude, splat (accurateLimit)));
                const auto subnormal =
                    hn::And (hn::Lt (magnitude, splat (FLT_MIN)), hn::Ne (argument, hn::Zero (tag)));

                if (HWY_LIKELY (hn::AllFalse (tag, hn::Or (beyond, subnormal))))
                    return result;

                HWY_ALIGN float arguments[width], sampleLanes[width], lanes[width];
                hn::Store (argument, tag, arguments);
                hn::Store (samples, tag, sampleLanes);
                hn::Store (result, tag, lanes);
                for (int i = 0; i < width; ++i)
                    if (outsideAccurateRange (arguments[i]))
                        lanes[i] = scalarFormula (sampleLanes[i]);
                return hn::Load (tag, lanes);
            }
        }

        // Applies op to every sample in place: two vectors at a time (which hides much of the maths'
        // latency), then single vectors, then the last few samples through a zero-padded vector, so that
        // a run of any length takes the same functions.
        template <typename Op>
        HWY_INLINE void transform (float* samples, int numSamples, Op op) noexcept
        {
            int i = 0;

            for (; i + 2 * width <= numSamples; i += 2 * width)
            {
                const Vec first = op (hn::LoadU (tag, samples + i));
                const Vec second = op (hn::LoadU (tag, samples + i + width));
                hn::StoreU (first, tag, samples + i);
                hn::StoreU (second, tag, samples + i + width);
            }

            for (; i + width <= numSamples; i += width)
                hn::StoreU (op (hn::LoadU (tag, samples + i)), tag, samples + i);

            if (i < numSamples)
            {
                const auto rest = static_cast<size_t> (numSamples - i) * sizeof (float);
                HWY_ALIGN float lanes[width] = {};
                std::memcpy (lanes, samples + i, rest);
                hn::Store (op (hn::Load (tag, lanes)), tag, lanes);
                std::memcpy (samples + i, lanes, rest);
            }
        }
    } // namespace VectorMath
} // namespace
