// Writes the fuzzer's seed corpus: states saved by the processor itself, and a partial preset.
// Usage: QELSeedStates <folder>

#include "processor/ParameterIds.h"
#include "processor/ZarnAudioProcessor.h"
#include "support/SaveState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
    void set (ZarnAudioProcessor& processor, const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    bool writeState (ZarnAudioProcessor& processor, const juce::File& file)
    {
        processor.parameters.copyState(); // brings the tree up to date, as the store's timer would
        const auto block = save (processor);
        return file.replaceWithData (block.getData(), block.getSize());
    }

    bool writeTree (const juce::ValueTree& tree, const juce::File& file)
    {
        juce::MemoryOutputStream stream;
        tree.writeToStream (stream);
        return file.replaceWithData (stream.getData(), stream.getDataSize());
    }

    juce::ValueTree paramChild (const char* id, double value)
    {
        juce::ValueTree child ("PARAM");
        child.setProperty ("id", id, nullptr);
        child.setProperty ("value", value, nullptr);
        return child;
    }
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: QELSeedStates <folder>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();
    bool ok = true;

    {
        ZarnAudioProcessor processor;
        ok &= writeState (processor, folder.getChildFile ("defaults"));
    }

    {
        ZarnAudioProcessor processor;
        set (processor, ParameterIds::drive, 7.25f);
        set (processor, ParameterIds::input, 1.21f);
        set (processor, ParameterIds::output, 0.7f);
        set (processor, ParameterIds::fm, 12.8f);
        set (processor, ParameterIds::algo, 1.0f);
        set (processor, ParameterIds::bypass, 0.5f);
        ok &= writeState (processor, folder.getChildFile ("changed-preset"));
    }

    // A preset that names two of the parameters, as an older or hand-edited one may.
    juce::ValueTree partial ("Param");
    partial.appendChild (paramChild ("dissl", 4.5), nullptr);
    partial.appendChild (paramChild ("make", 0.25), nullptr);
    ok &= writeTree (partial, folder.getChildFile ("partial-tree"));

    // A tree of another type, restored and saved again by the processor: it keeps its type.
    {
        juce::ValueTree foreign ("Preset");
        foreign.appendChild (paramChild ("amp", 1.5), nullptr);
        juce::MemoryOutputStream stream;
        foreign.writeToStream (stream);

        ZarnAudioProcessor processor;
        processor.setStateInformation (stream.getData(), (int) stream.getDataSize());
        ok &= writeState (processor, folder.getChildFile ("another-type"));
    }

    return ok ? 0 : 1;
}
