/*
 * Declares a processChannel in four namespaces, one per kernel level. Each is the plug-in's
 * channel loop built to read ScriptedSwitch values for bypass and algo instead of atomics. named()
 * picks one of them by level name. The waveshaper tests use these builds to place a switch change
 * at a chosen reading inside a block.
 */
#pragma once

#include "processor/dsp/Waveshaper.h"
#include "support/ScriptedSwitch.h"

#include <string>

// The plug-in's vectorised channel loop, built again for scripted switches, once per level like the
// shipped one.
#define QEL_DECLARE_SCRIPTED_CHANNEL(level)                                                      \
    namespace level                                                                              \
    {                                                                                            \
        void processChannel (float* samples, int numSamples, const Waveshaper::BlockValues& v,   \
                             const ScriptedSwitch& bypass, const ScriptedSwitch& algo) noexcept; \
    }

// One declaration per level, matching the four namespaces the scripted source is compiled into.
QEL_DECLARE_SCRIPTED_CHANNEL (ScriptedScalar)
QEL_DECLARE_SCRIPTED_CHANNEL (ScriptedSse4)
QEL_DECLARE_SCRIPTED_CHANNEL (ScriptedAvx2)
QEL_DECLARE_SCRIPTED_CHANNEL (ScriptedAvx512)

#undef QEL_DECLARE_SCRIPTED_CHANNEL

namespace ScriptedWaveshaperVector
{
    using ProcessChannel = void (*) (float*, int, const Waveshaper::BlockValues&, const ScriptedSwitch&,
                                     const ScriptedSwitch&) noexcept;

    // The build for the kernel level of that name.
    inline ProcessChannel named (const std::string& level)
    {
        if (level == "sse4")
            return ScriptedSse4::processChannel;
        if (level == "avx2")
            return ScriptedAvx2::processChannel;
        if (level == "avx512")
            return ScriptedAvx512::processChannel;
        // Any other name, "scalar" or an unknown one, gets the scalar build.
        return ScriptedScalar::processChannel;
    }
} // namespace ScriptedWaveshaperVector
