#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// What the editor's paint draws from the four knob values: the four curves and the four
// percentage readouts. Pure arithmetic, so that the numbers can be checked without painting.
// The precision of every step (single or double) is part of the look and is kept as designed.
class EditorCurves
{
public:
    struct KnobValues
    {
        double drive = 1.0, input = 0.88, output = 1.0, fm = 1.0;
    };

    template <size_t numPoints>
    struct Curve
    {
        juce::Point<float> start;
        std::array<juce::Point<float>, numPoints> points;
    };

    // Curve 1 crosses the FM knob, curves 2, 3 and 4 the Input, Drive and Output knobs.
    struct Curves
    {
        Curve<185> fm;
        Curve<93> input, drive, output;
    };

    struct Percents
    {
        int input = 0, fm = 0, drive = 0, output = 0;
    };

    // Points for the editor's height; the x positions and the start points other than the FM
    // curve's are fixed and do not follow the size.
    static Curves curvePoints (const KnobValues&, int height) noexcept;

    // Each percentage truncated toward zero.
    static Percents readoutPercents (const KnobValues&) noexcept;

    // The praise burst runs while all four readouts show 69.
    static bool praiseBurstRuns (const Percents&) noexcept;
};
