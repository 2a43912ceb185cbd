// Feeds arbitrary bytes to setStateInformation of a live processor, as a host does when it loads a
// project or a preset that somebody else wrote, then saves the state and processes audio.
// Besides the sanitizers' own findings it stops on three broken promises: a saved state that does
// not restore to itself, a non-finite output for finite input and parameters, and a shaped sample
// beyond the output gain's range.

#include "processor/ParameterIds.h"
#include "processor/ZarnAudioProcessor.h"
#include "support/SaveState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 64;

    [[noreturn]] void fail (const char* what)
    {
        std::fprintf (stderr, "QELStateFuzzer: %s\n", what);
        std::abort();
    }

    bool parametersAreFinite (ZarnAudioProcessor& processor)
    {
        for (auto* id : ParameterIds::all)
            if (! std::isfinite (processor.parameters.getRawParameterValue (id)->load()))
                return false;

        return true;
    }

    // A finite test signal that reaches beyond ±1, as hot input does.
    float inputSample (int channel, int index)
    {
        return 2.0f * std::sin (0.05f * (float) (index + 7 * channel));
    }

    void processOneBlock (ZarnAudioProcessor& processor)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (channel, i, inputSample (channel, i));

        processor.processBlock (buffer, midi);

        if (! parametersAreFinite (processor))
            return; // NaN parameters give NaN samples by the formulas: nothing to promise

        for (int channel = 0; channel < 2; ++channel)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const auto out = buffer.getSample (channel, i);

                if (! std::isfinite (out))
                    fail ("non-finite output for finite input and parameters");

                // Either bypassed (untouched) or shaped, and then within the output gain (at most 1).
                if (out != inputSample (channel, i) && std::abs (out) > 1.0f)
                    fail ("shaped sample beyond the output gain");
            }
        }
    }

    void prepare (ZarnAudioProcessor& processor)
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The store's timer and the framework's singletons need the message manager. The framework is
    // never shut down: libFuzzer leaves through exit(), after the framework's own statics are gone.
    juce::initialiseJuce_GUI();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    ZarnAudioProcessor processor;
    prepare (processor);
    processOneBlock (processor);

    processor.setStateInformation (data, (int) size);
    const auto saved = save (processor);
    processOneBlock (processor);

    // Whatever was restored, what we save must come back as itself.
    ZarnAudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());

    if (save (restored) != saved)
        fail ("a saved state does not restore to the same bytes");

    prepare (restored);
    processOneBlock (restored);
    return 0;
}
