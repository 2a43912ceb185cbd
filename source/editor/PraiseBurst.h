#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The praise messages that jump about the editor while all four readouts show 69.
class PraiseBurst
{
public:
    static constexpr int messagesPerPaint = 10;

    static const std::array<const char*, 18> praiseMessages;

    struct Message
    {
        juce::Rectangle<int> box;
        int fontHeight = 0;
        juce::Colour colour;
        int index = 0;
    };

    // Exactly nine draws, in this order: x, y, width, height, font height, blue, green, red and
    // the message's index. The caller reseeds the generator before each message.
    static Message drawMessage (juce::Random&, int editorWidth, int editorHeight) noexcept;
};
