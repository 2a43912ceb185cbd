/*
 * Static forwarders that hand the tests references to the editor's private sliders, toggle
 * buttons, slot machine, typeface and look-and-feel, and drive its timer. Each result points into
 * the editor and lasts only as long as that editor. fireTimer calls timerCallback directly, so a
 * test can run one tick without waiting for the timer.
 */
#pragma once

#include "editor/ZarnAudioProcessorEditor.h"

// The one door of the tests into the editor's private controls, its slot machine and its timer.
struct ZarnAudioProcessorEditorTestAccess
{
    using Editor = ZarnAudioProcessorEditor;

    static juce::Slider& driveSlider (Editor& e) { return e.driveSlider; }
    static juce::Slider& inputSlider (Editor& e) { return e.inputSlider; }
    static juce::Slider& outputSlider (Editor& e) { return e.outputSlider; }
    static juce::Slider& fmSlider (Editor& e) { return e.fmSlider; }
    static juce::ToggleButton& algoButton (Editor& e) { return e.algoButton; }
    static juce::ToggleButton& bypassButton (Editor& e) { return e.bypassButton; }
    static tobrin::slot& slotMachine (Editor& e) { return e.slotMachine; }
    static juce::Typeface* bahnschriftTypeface (Editor& e) { return e.bahnschriftTypeface.get(); }
    static tobrinLNF& knobLookAndFeel (Editor& e) { return e.knobLookAndFeel; }

    static void fireTimer (Editor& e) { e.timerCallback(); }
    static int timerPeriod (Editor& e) { return e.getTimerInterval(); }
    static bool timerRunning (Editor& e) { return e.isTimerRunning(); }
};
