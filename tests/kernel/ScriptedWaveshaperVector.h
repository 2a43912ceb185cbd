#pragma once

#include "processor/Waveshaper.h"
#include "support/ScriptedSwitch.h"

// The plug-in's vectorised channel loop, built again for scripted switches, once per instruction set
// like the shipped one.
#define QEL_DECLARE_SCRIPTED_CHANNEL(isa)                                                                  \
    namespace isa                                                                                          \
    {                                                                                                      \
        void processChannel (float* samples, int numSamples, const Waveshaper::BlockValues& v,             \
                             const ScriptedSwitch& bypass, const ScriptedSwitch& algo) noexcept;           \
    }

QEL_DECLARE_SCRIPTED_CHANNEL (ScriptedSse2)
QEL_DECLARE_SCRIPTED_CHANNEL (ScriptedAvx2)

#undef QEL_DECLARE_SCRIPTED_CHANNEL
