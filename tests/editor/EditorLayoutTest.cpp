/*
 * Checks EditorLayout::controlBounds, which turns an editor width and height into the rectangles
 * of the four knobs, the two toggles and the slot machine. One case pins the 400 by 400 layout;
 * the other uses an odd size so that both the integer steps and the truncated double steps show in
 * the results.
 */
#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

TEST (EditorLayout, BoundsAt400By400)
{
    const auto b = EditorLayout::controlBounds (400, 400);

    EXPECT_EQ (b.fm, juce::Rectangle<int> (100, 100, 200, 200));
    // At 400 by 400 the input and drive knobs share a height and mirror each other: 13 from the
    // left edge, and 400 - 285 - 105 = 10 from the right.
    EXPECT_EQ (b.input, juce::Rectangle<int> (13, 61, 105, 105));
    EXPECT_EQ (b.drive, juce::Rectangle<int> (285, 61, 105, 105));
    EXPECT_EQ (b.output, juce::Rectangle<int> (285, 233, 105, 105));
    EXPECT_EQ (b.bypass, juce::Rectangle<int> (13, 200, 100, 50));
    EXPECT_EQ (b.algo, juce::Rectangle<int> (13, 250, 50, 50));
    EXPECT_EQ (b.slotMachine, juce::Rectangle<int> (0, 0, 400, 400));
}

TEST (EditorLayout, IntegerAndDoubleStepsAtAnOddSize)
{
    // 301 x 203: cx 150, cy 101, d 125, c 62, t 104.1666, ex 45 (45.83), ey -3 (-3.17 truncated
    // toward zero), f 65 (65.79), e 25.
    const auto b = EditorLayout::controlBounds (301, 203);

    // The FM knob is d square and centred on (cx, cy): 150 - 62 = 88 and 101 - 62 = 39.
    EXPECT_EQ (b.fm, juce::Rectangle<int> (88, 39, 125, 125));
    // A negative y is kept as computed; nothing clamps a control inside the editor.
    EXPECT_EQ (b.input, juce::Rectangle<int> (25, -13, 65, 65));
    EXPECT_EQ (b.drive, juce::Rectangle<int> (222, -13, 65, 65));
    EXPECT_EQ (b.output, juce::Rectangle<int> (222, 122, 65, 65));
    // The bypass and algo toggles keep their 100 by 50 and 50 by 50 sizes at any editor size.
    EXPECT_EQ (b.bypass, juce::Rectangle<int> (25, 101, 100, 50));
    EXPECT_EQ (b.algo, juce::Rectangle<int> (25, 151, 50, 50));
    EXPECT_EQ (b.slotMachine, juce::Rectangle<int> (0, 0, 301, 203));
}
