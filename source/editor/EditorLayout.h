#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the editor's controls go for a given window size.
class EditorLayout
{
public:
    struct Bounds
    {
        juce::Rectangle<int> fm, input, drive, output, bypass, algo, slotMachine;
    };

    static Bounds controlBounds (int width, int height) noexcept;
};
