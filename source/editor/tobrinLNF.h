#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws every knob as the same plain white ring: the value is shown by the editor's readouts and
// curves, never by the knob itself.
class tobrinLNF : public juce::LookAndFeel_V4
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};
