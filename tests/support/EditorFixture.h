#pragma once

#include "support/EditorTestAccess.h"
#include "support/RecordingGraphicsContext.h"

#include "processor/ZarnAudioProcessor.h"

#include <gtest/gtest.h>

// A processor with its editor, as the host makes them, plus ways to set parameters and to paint.
struct EditorFixture : ::testing::Test
{
    using Access = ZarnAudioProcessorEditorTestAccess;

    ZarnAudioProcessor processor;
    std::unique_ptr<ZarnAudioProcessorEditor> editor = openEditor();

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

    float valueOf (const char* id) { return processor.parameters.getRawParameterValue (id)->load(); }

    // The whole window with its children, painted as the framework paints it.
    juce::Image paint() { return editor->createComponentSnapshot (editor->getLocalBounds()); }

    struct Recording
    {
        juce::Image image;
        std::vector<RecordingGraphicsContext::Glyph> glyphs;
    };

    Recording paintRecorded()
    {
        Recording r{juce::Image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true), {}};
        RecordingGraphicsContext context (r.image);
        {
            juce::Graphics g (context);
            editor->paintEntireComponent (g, true);
        }
        r.glyphs = std::move (context.glyphs);
        return r;
    }
};
