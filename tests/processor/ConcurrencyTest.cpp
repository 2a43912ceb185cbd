#include "processor/ParameterIds.h"
#include "processor/ZarnAudioProcessor.h"
#include "support/AudioThread.h"
#include "support/SaveState.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

// A host drives the processor from several threads at once: blocks on the audio thread, parameter
// changes from its automation thread, restores, saves and the editor on the message thread. These
// tests do all of that together; under ThreadSanitizer (scripts/test-sanitizers.sh tsan) they prove
// that none of it races, and in any build that the audio keeps its promises meanwhile.
namespace
{
    constexpr int blockSize = 256;

    void setRandomly (ZarnAudioProcessor& processor, juce::Random& random)
    {
        for (auto* id : ParameterIds::all)
            processor.parameters.getParameter (id)->setValueNotifyingHost (random.nextFloat());
    }

    // Lets the store's timer and the framework's asynchronous updates run.
    void pumpMessages()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    juce::MemoryBlock stateWith (float drive, float algo)
    {
        ZarnAudioProcessor source;
        auto& store = source.parameters;
        store.getParameter (ParameterIds::drive)
            ->setValueNotifyingHost (store.getParameter (ParameterIds::drive)->convertTo0to1 (drive));
        store.getParameter (ParameterIds::algo)->setValueNotifyingHost (algo);
        store.copyState();
        return save (source);
    }
} // namespace

TEST (Concurrency, AudioRunsWhileTheMessageThreadAutomatesRestoresSavesAndOpensTheEditor)
{
    ZarnAudioProcessor processor;
    const juce::MemoryBlock states[] = { stateWith (7.5f, 1.0f), stateWith (2.0f, 0.0f) };
    juce::Random random (8);
    AudioThread audio (processor, 48000.0, blockSize);

    for (int round = 0; round < 60; ++round)
    {
        setRandomly (processor, random);

        if (round % 3 == 0)
        {
            const auto& state = states[(round / 3) % 2];
            processor.setStateInformation (state.getData(), (int) state.getSize());
        }

        if (round % 10 == 0)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);
            audio.waitForBlocks (2);
            setRandomly (processor, random);
            pumpMessages();
        }

        EXPECT_GT (save (processor).getSize(), 0u);
        pumpMessages();
        audio.waitForBlocks (1);
    }

    audio.stop();
    EXPECT_EQ (audio.getNumBadSamples(), 0);
}

TEST (Concurrency, ParametersChangeFromAnotherThreadWhileAudioRunsAndTheEditorIsOpen)
{
    ZarnAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    AudioThread audio (processor, 48000.0, blockSize);
    std::atomic<bool> automationDone { false };

    // A host's automation arrives on a thread of its own, not the message thread.
    std::thread automation ([&] {
        juce::Random random (21);
        for (int i = 0; i < 2000; ++i)
            setRandomly (processor, random);
        automationDone = true;
    });

    while (! automationDone.load())
        pumpMessages();

    automation.join();
    pumpMessages();
    editor.reset();
    audio.waitForBlocks (2);
    audio.stop();

    EXPECT_EQ (audio.getNumBadSamples(), 0);
    for (auto* id : ParameterIds::all)
        EXPECT_TRUE (std::isfinite (processor.parameters.getRawParameterValue (id)->load())) << id;
}
