#pragma once

#include "support/EditorTestAccess.h"
#include "support/PaintRecording.h"

#include "processor/ParameterIds.h"
#include "processor/ZarnAudioProcessor.h"

#include <gtest/gtest.h>

// A processor with its editor, as the host makes them, plus ways to set parameters and to paint.
struct EditorFixture : ::testing::Test
{
    using Access = ZarnAudioProcessorEditorTestAccess;

    ZarnAudioProcessor processor;
    std::unique_ptr<ZarnAudioProcessorEditor> editor = openEditor();

    ~EditorFixture() override { closeEditor(); }

    // As the host closes the window: the processor forgets it, then it goes.
    void closeEditor()
    {
        if (editor != nullptr)
            processor.editorBeingDeleted (editor.get());

        editor.reset();
    }

    // As the host opens the window: through the processor, which then knows its active editor.
    std::unique_ptr<ZarnAudioProcessorEditor> openEditor()
    {
        return std::unique_ptr<ZarnAudioProcessorEditor> (
            dynamic_cast<ZarnAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    }

    juce::RangedAudioParameter& parameter (const char* id) { return *processor.parameters.getParameter (id); }

    // As the host does it: the attachments carry the change to the controls.
    void set (const char* id, float value)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    // Runs the message loop until something set going elsewhere (an asynchronous click, a change
    // from another thread) has arrived, for a few seconds at most.
    template <typename Condition>
    static bool pumpUntil (Condition condition)
    {
        for (int i = 0; i < 500 && ! condition(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        return condition();
    }

    float valueOf (const char* id) { return processor.parameters.getRawParameterValue (id)->load(); }

    // The whole window with its children, painted as the framework paints it.
    juce::Image paint() { return editor->createComponentSnapshot (editor->getLocalBounds()); }

    struct Recording
    {
        juce::Image image;
        std::vector<GlyphRecord> glyphs;
        std::vector<juce::uint32> fillsSet;
    };

    Recording paintRecorded()
    {
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        RecordingContext context (image);
        {
            juce::Graphics g (context);
            editor->paintEntireComponent (g, true);
        }
        return { image, std::move (context.glyphs), std::move (context.fillsSet) };
    }

    // Hears the editor's repaint requests from here on. A window-less component passes them to
    // nobody; the recorder stands in for its cached image (the editor owns it), and the editor
    // is made visible, since hidden components drop repaints at once.
    RepaintRecorder& recordRepaints()
    {
        auto* recorder = new RepaintRecorder;
        editor->setVisible (true);
        editor->setCachedComponentImage (recorder);
        recorder->clear();
        return *recorder;
    }
};
