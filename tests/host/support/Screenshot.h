#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the X server shows, as a person would see it: the windows of the plug-in's own message
// thread included, which no in-process snapshot of the host's components can show.
namespace screenshot
{
    // The given screen area, grabbed with ImageMagick's import; invalid if the grab fails.
    juce::Image grabScreenArea (juce::Rectangle<int> area);

    // Where the host tests leave their screenshots for people to look at.
    juce::File outputFolder();

    void savePng (const juce::Image& image, const juce::File& file);
} // namespace screenshot
