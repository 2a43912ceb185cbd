// Compiled once per instruction set, like source/processor/WaveshaperVector.cpp.

#include "ScriptedWaveshaperVector.h"

#include "processor/WaveshaperVectorBody.h"

#if QEL_VECTOR_WIDTH == 8
namespace ScriptedAvx2
#else
namespace ScriptedSse2
#endif
{
    void processChannel (float* samples, int numSamples, const Waveshaper::BlockValues& v,
                         const ScriptedSwitch& bypass, const ScriptedSwitch& algo) noexcept
    {
        // Forwards to the shared vector body, instantiated here with ScriptedSwitch for bypass and
        // algo, under whichever namespace QEL_VECTOR_WIDTH selected.
        WaveshaperVectorBody::processChannel (samples, numSamples, v, bypass, algo);
    }
}
