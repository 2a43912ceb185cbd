#pragma once

#include "editor/EditorCurves.h"
#include "editor/tobrinLNF.h"
#include "slot/slot.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class ZarnAudioProcessor;

// The plug-in's fixed 400 x 400 window: four ring knobs and two toggles bound to the parameters,
// a painted skin with curves and readouts that follow the knobs, and a slot machine that takes
// the whole window over when the timer fires and hands it back on X.
class ZarnAudioProcessorEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit ZarnAudioProcessorEditor (ZarnAudioProcessor&);
    ~ZarnAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    friend struct ZarnAudioProcessorEditorTestAccess;

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    void timerCallback() override;

    void drawCurves (juce::Graphics&, const EditorCurves::Curves&) const;
    void drawReadouts (juce::Graphics&, const EditorCurves::Percents&) const;
    void drawPraiseBurst (juce::Graphics&, const EditorCurves::Percents&);
    void drawLabels (juce::Graphics&, bool algoOn, bool bypassOn) const;
    void handBack();
    std::array<juce::Component*, 6> controlsInHandOverOrder() noexcept;

    // Declaration order carries the lifetimes: the look-and-feel outlives the knobs, and the
    // attachments go before the controls they bind.
    juce::Random random;
    juce::Typeface::Ptr bahnschriftTypeface;
    tobrinLNF knobLookAndFeel;
    juce::Slider driveSlider, inputSlider, outputSlider, fmSlider;
    juce::ToggleButton algoButton, bypassButton;
    tobrin::slot slotMachine;
    ZarnAudioProcessor& audioProcessor;
    std::unique_ptr<SliderAttachment> driveAttachment, inputAttachment, outputAttachment, fmAttachment;
    std::unique_ptr<ButtonAttachment> algoAttachment, bypassAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZarnAudioProcessorEditor)
};
