// Compiled once per level, like source/processor/dsp/WaveshaperVector.cpp.

#include "ScriptedWaveshaperVector.h"

#include "processor/dsp/WaveshaperVectorBody.h"

// This level's namespace (ScriptedSse4, …), named once so that the braces below read plainly.
#define QEL_SCRIPTED_LEVEL QEL_LEVEL_NAMESPACE (Scripted)

namespace QEL_SCRIPTED_LEVEL
{
    void processChannel (float* samples, int numSamples, const Waveshaper::BlockValues& v,
                         const ScriptedSwitch& bypass, const ScriptedSwitch& algo) noexcept
    {
#if QEL_KERNEL_SCALAR
        WaveshaperVectorBody::shapeSampleBySample (samples, numSamples, v, bypass, algo);
#else
        WaveshaperVectorBody::processChannel (samples, numSamples, v, bypass, algo);
#endif
    }
} // namespace QEL_SCRIPTED_LEVEL
