// Feeds arbitrary bytes to the built module's IComponent::setState, as a host does when it loads a
// project or a preset that somebody else wrote: the bytes meet the framework's own reading of the
// state (its private-data trailer) before the processor's reader. Then it saves the state, restores
// what was saved and processes audio, all through the raw VST3 interfaces of one instance, whose
// controller is connected and learns every restored state.
// Besides the sanitizers' own findings it stops on broken promises: a state the component saved
// that it refuses or that does not restore to itself, a parameter value outside 0 to 1 at the
// controller, a non-finite output for finite input, and a shaped sample beyond the output gain.

#include "LoadedEffect.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
    LoadedEffect* effect = nullptr;

    // What the instance saved when it was made: every input starts from it, so that a finding does
    // not depend on the inputs before it.
    std::vector<char> defaultState;

    [[noreturn]] void fail (const char* what)
    {
        std::fprintf (stderr, "QELComponentStateFuzzer: %s\n", what);
        std::abort();
    }

    // The instance is let go of and the module left before the program's and the module's statics
    // go, while the framework's message thread can still be stopped in order.
    void unloadEffect()
    {
        delete effect;
        effect = nullptr;
    }

    // A finite test signal that reaches beyond ±1, as hot input does.
    float inputSample (size_t channel, size_t index)
    {
        return 2.0f * std::sin (0.05f * (float) (index + 7 * channel));
    }

    void processOneBlock (PluginInstance& instance)
    {
        PluginInstance::Channels channels (2, std::vector<float> (LoadedEffect::blockSize));

        for (size_t channel = 0; channel < channels.size(); ++channel)
            for (size_t i = 0; i < channels[channel].size(); ++i)
                channels[channel][i] = inputSample (channel, i);

        instance.process (channels);

        for (size_t channel = 0; channel < channels.size(); ++channel)
        {
            for (size_t i = 0; i < channels[channel].size(); ++i)
            {
                const auto out = channels[channel][i];

                if (! std::isfinite (out))
                    fail ("non-finite output for finite input");

                // Either bypassed (untouched) or shaped, and then within the output gain (at most 1).
                if (out != inputSample (channel, i) && std::abs (out) > 1.0f)
                    fail ("shaped sample beyond the output gain");
            }
        }
    }

    // The saved defaults, taken up by the ramps in one block; being made ready to play again then
    // leaves the ramps at them, whatever an earlier input left there.
    void startAfresh (PluginInstance& instance)
    {
        if (! instance.setState (defaultState))
            fail ("the component refuses the state it saved when it was made");

        PluginInstance::Channels silence (2, std::vector<float> (LoadedEffect::blockSize));
        instance.process (silence);
        instance.deactivate();

        if (! instance.activate (LoadedEffect::sampleRate, LoadedEffect::blockSize))
            fail ("the component does not start again");
    }

    void checkParameters (PluginInstance& instance)
    {
        for (const auto& info : instance.getParameters())
        {
            const auto value = instance.getController().getParamNormalized (info.id);

            if (! (value >= 0.0 && value <= 1.0))
            {
                std::fprintf (stderr, "parameter %u: %g\n", (unsigned) info.id, value);
                fail ("a parameter's normalised value at the controller is not within 0 to 1");
            }
        }
    }
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

// The module is loaded before fuzzing starts, so that its coverage counters are registered with
// the fuzzer (the module is built with the same coverage instrumentation).
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    effect = new LoadedEffect();

    if (effect->getInstance() == nullptr)
        fail ("the module " QEL_VST3_MODULE_FILE " did not load, or its effect did not start");

    defaultState = effect->getInstance()->getState();

    std::atexit (unloadEffect);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& instance = *effect->getInstance();
    const auto* bytes = reinterpret_cast<const char*> (data);

    startAfresh (instance);

    instance.setState ({ bytes, bytes + size });
    checkParameters (instance);
    processOneBlock (instance);

    // Whatever was restored, what the component saves must come back as itself.
    const auto saved = instance.getState();

    if (saved.empty())
        fail ("the component saved no state");

    if (! instance.setState (saved))
        fail ("the component refuses a state it saved");

    if (instance.getState() != saved)
        fail ("a saved state does not restore to the same bytes");

    checkParameters (instance);
    processOneBlock (instance);
    return 0;
}
