#include "editor/EditorCurves.h"

#include <gtest/gtest.h>

namespace
{
    // Knob values are the parameters' single-precision values widened to double.
    EditorCurves::KnobValues knobs (float drive, float input, float output, float fm)
    {
        return {double (drive), double (input), double (output), double (fm)};
    }

    const auto defaults = knobs (1.0f, 0.88f, 1.0f, 1.0f);

    struct PointCase
    {
        const char* what;
        juce::Point<float> (*pick) (const EditorCurves::Curves&);
        float x, y;
    };

    void expectPoint (const PointCase& c, const EditorCurves::Curves& curves)
    {
        const auto p = c.pick (curves);
        EXPECT_NEAR (p.x, c.x, 0.005f) << c.what;
        EXPECT_NEAR (p.y, c.y, 0.005f) << c.what;
    }
} // namespace

TEST (EditorCurves, StartPointsThenPointZeroAtTheDefaults)
{
    const auto curves = EditorCurves::curvePoints (defaults, 400);

    const PointCase cases[] = {
        {"curve 1 start", [] (const EditorCurves::Curves& c) { return c.fm.start; }, 102.7f, 200.0f},
        {"curve 1 i=0", [] (const EditorCurves::Curves& c) { return c.fm.points[0]; }, 108.0f, 200.0f},
        {"curve 2 start", [] (const EditorCurves::Curves& c) { return c.input.start; }, 20.0f, 102.0f},
        {"curve 2 i=0", [] (const EditorCurves::Curves& c) { return c.input.points[0]; }, 20.0f, 111.0f},
        {"curve 3 start", [] (const EditorCurves::Curves& c) { return c.drive.start; }, 290.5f, 102.0f},
        {"curve 3 i=0", [] (const EditorCurves::Curves& c) { return c.drive.points[0]; }, 290.5f, 111.0f},
        {"curve 4 start", [] (const EditorCurves::Curves& c) { return c.output.start; }, 290.5f, 290.0f},
        {"curve 4 i=0", [] (const EditorCurves::Curves& c) { return c.output.points[0]; }, 290.5f, 285.0f},
    };

    for (const auto& c : cases)
        expectPoint (c, curves);
}

TEST (EditorCurves, PointsInsideTheCurvesAtTheDefaults)
{
    const auto curves = EditorCurves::curvePoints (defaults, 400);

    const PointCase cases[] = {
        {"curve 1 i=10", [] (const EditorCurves::Curves& c) { return c.fm.points[10]; }, 118.0f, 205.59f},
        {"curve 2 i=4", [] (const EditorCurves::Curves& c) { return c.input.points[4]; }, 24.0f, 117.51f},
        {"curve 3 i=4", [] (const EditorCurves::Curves& c) { return c.drive.points[4]; }, 294.5f, 100.73f},
        {"curve 4 i=4", [] (const EditorCurves::Curves& c) { return c.output.points[4]; }, 294.5f, 279.70f},
    };

    for (const auto& c : cases)
        expectPoint (c, curves);
}

TEST (EditorCurves, PointCountsAndLastXPositions)
{
    const auto curves = EditorCurves::curvePoints (defaults, 400);

    EXPECT_EQ (curves.fm.points.size(), 185u);
    EXPECT_EQ (curves.input.points.size(), 93u);
    EXPECT_EQ (curves.drive.points.size(), 93u);
    EXPECT_EQ (curves.output.points.size(), 93u);

    EXPECT_FLOAT_EQ (curves.fm.points.back().x, 292.0f);
    EXPECT_FLOAT_EQ (curves.input.points.back().x, 112.0f);
    EXPECT_FLOAT_EQ (curves.drive.points.back().x, 382.5f);
    EXPECT_FLOAT_EQ (curves.output.points.back().x, 382.5f);
}

TEST (EditorCurves, PointZeroIgnoresTheKnobs)
{
    // At i = 0 every sine in the formulas is 0, so the y values are m, m - 89, m - 89 and m + 85.
    for (const auto& k : {knobs (10.0f, 1.75f, 0.0f, 18.0f), knobs (7.25f, 1.21f, 0.7f, 12.8f)})
    {
        const auto curves = EditorCurves::curvePoints (k, 400);
        EXPECT_FLOAT_EQ (curves.fm.points[0].y, 200.0f);
        EXPECT_FLOAT_EQ (curves.input.points[0].y, 111.0f);
        EXPECT_FLOAT_EQ (curves.drive.points[0].y, 111.0f);
        EXPECT_FLOAT_EQ (curves.output.points[0].y, 285.0f);
    }
}

TEST (EditorCurves, HeightEntersThroughIntegerDivisions)
{
    // H = 401: a = float (401 / 9) = 44 and m = float (401 / 2) = 200, as at 400.
    const auto at400 = EditorCurves::curvePoints (defaults, 400);
    const auto at401 = EditorCurves::curvePoints (defaults, 401);
    EXPECT_EQ (at400.fm.points[10], at401.fm.points[10]);
    EXPECT_EQ (at400.input.points[4], at401.input.points[4]);

    // H = 300: m = 150, so the FM curve's start and its point 0 sit at 150, the others move by -50.
    const auto at300 = EditorCurves::curvePoints (defaults, 300);
    EXPECT_EQ (at300.fm.start, juce::Point<float> (102.7f, 150.0f));
    EXPECT_FLOAT_EQ (at300.input.points[0].y, 61.0f);
    EXPECT_FLOAT_EQ (at300.output.points[0].y, 235.0f);
    EXPECT_EQ (at300.input.start, juce::Point<float> (20.0f, 102.0f));
}

TEST (EditorReadouts, PercentagesTruncateTowardZero)
{
    struct Case
    {
        const char* what;
        EditorCurves::KnobValues knobs;
        EditorCurves::Percents expected;
    };

    const Case cases[] = {
        {"defaults", defaults, {50, 0, 0, 100}},
        {"maxima", knobs (10.0f, 1.75f, 1.0f, 18.0f), {100, 100, 100, 100}},
        {"minima", knobs (1.0f, 0.0f, 0.0f, 1.0f), {0, 0, 0, 0}},
        // 0.70f is 0.699999988 and 0.69f is 0.689999998.
        {"output 0.70", knobs (1.0f, 0.88f, 0.70f, 1.0f), {50, 0, 0, 69}},
        {"output 0.69", knobs (1.0f, 0.88f, 0.69f, 1.0f), {50, 0, 0, 68}},
        // 6.25 / 9 = 69.4 %, 1.21 / 1.75 = 69.1 %, 11.8 / 17 = 69.4 %.
        {"all at 69", knobs (7.25f, 1.21f, 0.70f, 12.8f), {69, 69, 69, 69}},
    };

    for (const auto& c : cases)
    {
        const auto p = EditorCurves::readoutPercents (c.knobs);
        EXPECT_EQ (p.input, c.expected.input) << c.what;
        EXPECT_EQ (p.fm, c.expected.fm) << c.what;
        EXPECT_EQ (p.drive, c.expected.drive) << c.what;
        EXPECT_EQ (p.output, c.expected.output) << c.what;
    }
}

TEST (EditorReadouts, BurstOnlyWhenAllFourShow69)
{
    EXPECT_TRUE (EditorCurves::praiseBurstRuns ({69, 69, 69, 69}));

    const EditorCurves::Percents noBurst[] = {
        {68, 69, 69, 69}, {69, 70, 69, 69}, {69, 69, 0, 69}, {69, 69, 69, 100}, {70, 70, 70, 70},
    };

    for (const auto& p : noBurst)
        EXPECT_FALSE (EditorCurves::praiseBurstRuns (p));
}
