#pragma once

// Single-precision vectors and glibc's vector sine and hyperbolic tangent (libmvec) for them, called
// through the x86-64 vector function ABI. Only the vector kernel files include this, each compiled
// with QEL_VECTOR_WIDTH 4 (x86-64 baseline, SSE2) or 8 (AVX2 and FMA, in a separate object file).
//
// Everything here has internal linkage: an inline function with external linkage, compiled once with
// AVX2, could be kept by the linker for the whole plug-in and then run on a processor without it.

#include <cmath>
#include <cstring>

#if ! defined(QEL_VECTOR_WIDTH) || (QEL_VECTOR_WIDTH != 4 && QEL_VECTOR_WIDTH != 8)
    #error "QEL_VECTOR_WIDTH must be 4 (SSE2) or 8 (AVX2)"
#endif

#if QEL_VECTOR_WIDTH == 8 && ! (defined(__AVX2__) && defined(__FMA__))
    #error "The eight-lane kernel needs -mavx2 -mfma"
#endif

namespace
{
    namespace VectorMath
    {
        constexpr int width = QEL_VECTOR_WIDTH;

        using Vec = float __attribute__ ((vector_size (width * sizeof (float))));

#if ! defined(__GLIBC__)
        // No vector maths in this C runtime (MinGW's): the scalar functions, lane by lane.
        inline Vec sin (Vec x) noexcept
        {
            for (int i = 0; i < width; ++i)
                x[i] = sinf (x[i]);
            return x;
        }
        inline Vec tanh (Vec x) noexcept
        {
            for (int i = 0; i < width; ++i)
                x[i] = tanhf (x[i]);
            return x;
        }
#elif QEL_VECTOR_WIDTH == 8
        // glibc's names under the vector function ABI: 'b' for SSE, 'd' for AVX2, then the lane count.
        extern "C" Vec _ZGVdN8v_sinf (Vec) noexcept;
        extern "C" Vec _ZGVdN8v_tanhf (Vec) noexcept;
        inline Vec sin (Vec x) noexcept { return _ZGVdN8v_sinf (x); }
        inline Vec tanh (Vec x) noexcept { return _ZGVdN8v_tanhf (x); }
#else
        extern "C" Vec _ZGVbN4v_sinf (Vec) noexcept;
        extern "C" Vec _ZGVbN4v_tanhf (Vec) noexcept;
        inline Vec sin (Vec x) noexcept { return _ZGVbN4v_sinf (x); }
        inline Vec tanh (Vec x) noexcept { return _ZGVbN4v_tanhf (x); }
#endif

        inline Vec load (const float* source) noexcept
        {
            Vec v;
            std::memcpy (&v, source, sizeof (v));
            return v;
        }

        inline void store (float* destination, Vec v) noexcept
        {
            std::memcpy (destination, &v, sizeof (v));
        }

        // Applies op to every sample in place: whole vectors first, then the last few samples through
        // a zero-padded vector, so that a run of any length takes the same functions.
        template <typename Op>
        inline void transform (float* samples, int numSamples, Op op) noexcept
        {
            int i = 0;

            for (; i + width <= numSamples; i += width)
                store (samples + i, op (load (samples + i)));

            if (i < numSamples)
            {
                const auto rest = static_cast<size_t> (numSamples - i) * sizeof (float);
                float lanes[width] = {};
                std::memcpy (lanes, samples + i, rest);
                store (lanes, op (load (lanes)));
                std::memcpy (samples + i, lanes, rest);
            }
        }
    } // namespace VectorMath
} // namespace
