#pragma once

// The vectorised channel loop of the waveshaper, for files compiled once per instruction set (see
// VectorMath.h). Templated on the switch type so that tests can script the switches' readings; the
// plug-in instantiates it for std::atomic<float> in WaveshaperVector.cpp.
//
// Everything here has internal linkage, and the only functions it uses from shared headers are the
// always-inlined scalar formulas and Highway's, in its namespace for the target: nothing compiled here
// with AVX2 can be picked by the linker for other code. (A test checks the objects' weak symbols.)

#include "VectorMath.h"
#include "Waveshaper.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace
{
    namespace WaveshaperVectorBody
    {
        using namespace VectorMath;
        using BlockValues = Waveshaper::BlockValues;

        constexpr int batchSize = Waveshaper::batchSize;

        enum class Shaping
        {
            none,
            formula1,
            formula2
        };

        // One relaxed atomic load. std::atomic<float>::load itself is an inline function with external
        // linkage, which this file must not instantiate (see above); the builtin does the same load.
        inline float read (const std::atomic<float>& s) noexcept
        {
            static_assert (sizeof (std::atomic<float>) == sizeof (float)
                           && std::is_standard_layout_v<std::atomic<float>>);
            float value;
            __atomic_load (reinterpret_cast<const float*> (&s), &value, __ATOMIC_RELAXED);
            return value;
        }

        template <typename Switch>
        inline float read (const Switch& s) noexcept
        {
            return s.load (std::memory_order_relaxed);
        }

        inline uint32_t bitsOf (float value) noexcept
        {
            uint32_t bits;
            std::memcpy (&bits, &value, sizeof (bits));
            return bits;
        }

        // Reads both switches once per sample of a batch; true when every reading has the given bit
        // patterns. Bit patterns, not values: cheap, and any change at all, NaNs included, is a change.
        // Always inlined, so that a whole batch's constant count unrolls into straight compares.
        template <typename Switch>
        __attribute__ ((always_inline)) inline bool
            readingsUnchanged (int count, const Switch& bypass, const Switch& algo, uint32_t bypassBits,
                               uint32_t algoBits) noexcept
        {
#pragma GCC unroll 16
            for (int i = 0; i < count; ++i)
            {
                if (bitsOf (read (bypass)) != bypassBits)
                    return false;
                if (bitsOf (read (algo)) != algoBits)
                    return false;
            }
            return true;
        }

        // The per-block values, spread over the lanes once per run.
        struct Factors
        {
            explicit Factors (const BlockValues& values) noexcept
                : v (values)
                , input (splat (v.input))
                , drive (splat (v.drive))
                , output (splat (v.output))
                , fmTimesC (splat (v.fmTimesC))
                , sineScale (splat (v.fmTimesDrive / Waveshaper::c))
            {
            }

            const BlockValues& v;
            Vec input, drive, output, fmTimesC, sineScale;
        };

        // The lanes whose first argument the vector maths does not cover take the scalar formula.
        template <Shaping shaping>
        inline void shapeBatch (float* samples, int count, const Factors& f) noexcept
        {
            if constexpr (shaping == Shaping::formula1)
            {
                transform (samples, count, [&f] (Vec sample) {
                    const Vec argument = f.fmTimesC * (sample * f.input);
                    const Vec shaped = tanh (sin (argument) * f.drive) * f.output;
                    return withScalarLanes (shaped, argument, sample,
                                            [&f] (float s) { return Waveshaper::formula1 (s, f.v); });
                });
            }
            else if constexpr (shaping == Shaping::formula2)
            {
                transform (samples, count, [&f] (Vec sample) {
                    const Vec argument = (sample * f.input) * f.drive;
                    const Vec shaped = sin (f.sineScale * tanh (argument)) * f.output;
                    return withScalarLanes (shaped, argument, sample,
                                            [&f] (float s) { return Waveshaper::formula2 (s, f.v); });
                });
            }
        }

        // Shapes batch after batch for as long as the switches keep reading the given bit patterns (the
        // caller's readings, which count as the first sample's); returns how many samples it has shaped
        // (or, bypassed, passed over). Kept out of line, so that the pointers and bit patterns of the
        // checks stay in registers across the maths calls.
        template <Shaping shaping, typename Switch>
        __attribute__ ((noinline)) int
            shapeWhileUnchanged (float* samples, int numSamples, const BlockValues& v, const Switch& bypass,
                                 const Switch& algo, uint32_t bypassBits, uint32_t algoBits) noexcept
        {
            const Factors f (v);
            int done = 0;

            // The caller's readings, which chose the shaping, stand for the first sample.
            int alreadyRead = 1;

            if (numSamples >= batchSize)
            {
                if (! readingsUnchanged (batchSize - 1, bypass, algo, bypassBits, algoBits))
                    return 0;

                alreadyRead = 0;
                shapeBatch<shaping> (samples, batchSize, f);
                done = batchSize;
            }

            for (; done + batchSize <= numSamples; done += batchSize)
            {
                if (! readingsUnchanged (batchSize, bypass, algo, bypassBits, algoBits))
                    return done;

                shapeBatch<shaping> (samples + done, batchSize, f);
            }

            const int rest = numSamples - done;

            if (rest > 0 && readingsUnchanged (rest - alreadyRead, bypass, algo, bypassBits, algoBits))
            {
                shapeBatch<shaping> (samples + done, rest, f);
                done += rest;
            }

            return done;
        }

        // The scalar path, for a batch within which a switch moved: "bypass" read for every sample and
        // "button" for every sample that is shaped.
        template <typename Switch>
        void shapeSampleBySample (float* samples, int numSamples, const BlockValues& v, const Switch& bypass,
                                  const Switch& algo) noexcept
        {
            for (int i = 0; i < numSamples; ++i)
            {
                if (! (read (bypass) < 1.0f))
                    continue;

                samples[i] = read (algo) > 0.0f ? Waveshaper::formula2 (samples[i], v)
                                                : Waveshaper::formula1 (samples[i], v);
            }
        }

        // A sample is shaped while bypass < 1 (a NaN leaves it untouched), with formula 2 while algo > 0
        // (a NaN selects formula 1). Runs of unchanged readings go through the vector formulas; a batch in
        // which a switch moved is shaped sample by sample with fresh readings, so that a flip made while
        // the block runs takes effect from the next sample.
        template <typename Switch>
        void processChannel (float* samples, int numSamples, const BlockValues& v, const Switch& bypass,
                             const Switch& algo) noexcept
        {
            int done = 0;

            while (done < numSamples)
            {
                const float firstBypass = read (bypass);
                const float firstAlgo = read (algo);
                const auto b = bitsOf (firstBypass), a = bitsOf (firstAlgo);

                float* rest = samples + done;
                const int left = numSamples - done;

                if (! (firstBypass < 1.0f))
                    done += shapeWhileUnchanged<Shaping::none> (rest, left, v, bypass, algo, b, a);
                else if (firstAlgo > 0.0f)
                    done += shapeWhileUnchanged<Shaping::formula2> (rest, left, v, bypass, algo, b, a);
                else
                    done += shapeWhileUnchanged<Shaping::formula1> (rest, left, v, bypass, algo, b, a);

                if (done < numSamples)
                {
                    const int count = numSamples - done < batchSize ? numSamples - done : batchSize;
                    shapeSampleBySample (samples + done, count, v, bypass, algo);
                    done += count;
                }
            }
        }
    } // namespace WaveshaperVectorBody
} // namespace
