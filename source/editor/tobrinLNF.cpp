#include "tobrinLNF.h"

void tobrinLNF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float,
                                  juce::Slider&)
{
    // A 5 px line centred on the inset ellipse: the ring lies 2.5 to 7.5 px inside the knob's area.
    g.setColour (juce::Colours::white);
    g.drawEllipse (float (x + 5), float (y + 5), float (width - 10), float (height - 10), 5.0f);
}
