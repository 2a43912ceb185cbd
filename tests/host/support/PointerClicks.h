#pragma once

#include <juce_graphics/juce_graphics.h>

// A person's click on the X display: the server moves its pointer there and presses and releases
// the left button, so the click reaches whichever window lies under it, the plug-in's own
// windows included, which the host's components cannot reach.
namespace pointerclicks
{
    // Clicks at the point on the screen; false if the display cannot fake input.
    bool clickAt (juce::Point<int> screenPosition);
} // namespace pointerclicks
