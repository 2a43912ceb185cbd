/*
 * Tests EditorCurves' points and readout percentages against values worked out here.
 * referenceCurves builds all four curves with the same formulas, step by step. countDifferences
 * compares every start and point bit for bit, over a grid of knob values and two heights. Other
 * tests check chosen points at the defaults, point counts, last x positions and how the height
 * enters. The readout tests check that percentages truncate, and that the burst runs at 69 in all
 * four and in none of the listed near misses.
 */
#include "editor/EditorCurves.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
    // Knob values are the parameters' single-precision values widened to double.
    EditorCurves::KnobValues knobs (float drive, float input, float output, float fm)
    {
        // Every knobs call below gives drive, input, output and fm in that order.
        return { double (drive), double (input), double (output), double (fm) };
    }

    // Drive 1, input 0.88, output 1 and fm 1; the point tests below are worked out at these values
    // with height 400.
    const auto defaults = knobs (1.0f, 0.88f, 1.0f, 1.0f);

    // pick chooses one point of a Curves, so one table can hold points of different curves; x and
    // y must match to within 0.005.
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

    // The four curves worked out step by step in the precision each step is taken in: double
    // unless a step narrows to float or works on floats alone.
    struct ReferenceCurve
    {
        juce::Point<float> start;
        std::vector<juce::Point<float>> points;
    };

    // Height enters only through integer divisions before widening: a = height / 9 and m = height
    // / 2, so 44 and 200 at 400 and 33 and 150 at 300. The FM curve gets 185 points, the other
    // three 93 each, and curves 3 and 4 share their x values.
    std::array<ReferenceCurve, 4> referenceCurves (const EditorCurves::KnobValues& k, int height)
    {
        const float a = float (height / 9);
        const float m = float (height / 2);
        std::array<ReferenceCurve, 4> c { ReferenceCurve { { 102.7f, m }, {} },
                                          ReferenceCurve { { 20.0f, 102.0f }, {} },
                                          ReferenceCurve { { 290.5f, 102.0f }, {} },
                                          ReferenceCurve { { 290.5f, 290.0f }, {} } };

        for (int i = 0; i <= 184; ++i)
        {
            // Each float cast rounds at this exact step; moving or dropping one can change the
            // last bit and fail the exact comparison.
            const float s = float (std::sin (std::sin (k.fm * 0.03) * double (i)));
            const float v = float (std::tanh (k.drive * double (s)));
            // sinf works on the float v, which rounds differently from std::sin taken on a double.
            const float p = a * sinf (v);
            const double product = ((k.output * 3.0) * double (p)) * (k.input * 0.17);
            c[0].points.push_back ({ float (i) + 108.0f, float (product + double (m)) });
        }

        for (int i = 0; i <= 92; ++i)
        {
            // i + i is formed in float, so the sine taken is sinf; for i up to 92 the sum is
            // exact.
            const float twice = float (i) + float (i);
            const float q = a * sinf (twice);
            c[1].points.push_back (
                { float (i) + 20.0f, float (double (q) * (k.input * 0.17) + double (m)) - 89.0f });

            // The sum is taken in double and then narrowed; for these i, i + 290.5 is exact either
            // way.
            const float x = float (double (i) + 290.5);
            const double bent = std::tanh ((std::sin (double (i) * 0.4) * k.drive) * 0.7) * 17.0;
            c[2].points.push_back ({ x, float (double (m) - bent) - 89.0f });

            // Every factor stays double here, and the value narrows only when it is stored as the
            // point's y.
            const double wave = (std::sin ((k.fm * 2.0 + k.drive) * double (i)) * 22.0) * (k.output * 3.0);
            c[3].points.push_back ({ x, float (wave * (k.input * 0.17) + double (m)) + 85.0f });
        }

        return c;
    }

    // Comparing bits counts 0.0 and -0.0 as different, though they compare equal as floats.
    juce::uint32 bitsOf (float f)
    {
        juce::uint32 bits;
        std::memcpy (&bits, &f, sizeof (bits));
        return bits;
    }

    template <size_t numPoints>
    int countDifferences (const EditorCurves::Curve<numPoints>& curve, const ReferenceCurve& reference)
    {
        int differences = (bitsOf (curve.start.x) != bitsOf (reference.start.x))
                          + (bitsOf (curve.start.y) != bitsOf (reference.start.y));
        // A size mismatch adds 1000, so it can never pass as zero differences, and the point loop
        // is skipped.
        if (curve.points.size() != reference.points.size())
            return differences + 1000;

        for (size_t i = 0; i < numPoints; ++i)
            differences += (bitsOf (curve.points[i].x) != bitsOf (reference.points[i].x))
                           + (bitsOf (curve.points[i].y) != bitsOf (reference.points[i].y));

        return differences;
    }
} // namespace

// The grid has 6 × 5 × 4 × 5 = 600 knob sets at each of two heights, 1200 in all. ASSERT stops at
// the first curve that differs and names it, the height and the knobs.
TEST (EditorCurves, EveryPointOfEveryCurveIsTheFormulasBitForBit)
{
    // Values on each parameter's 0.01 grid, as single-precision parameters hold them.
    const float drives[] = { 1.0f, 1.01f, 3.33f, 5.5f, 7.25f, 10.0f };
    const float inputs[] = { 0.0f, 0.01f, 0.88f, 1.21f, 1.75f };
    const float outputs[] = { 0.0f, 0.37f, 0.7f, 1.0f };
    const float fms[] = { 1.0f, 2.47f, 9.5f, 12.8f, 18.0f };

    for (const int height : { 400, 300 })
        for (const auto drive : drives)
            for (const auto input : inputs)
                for (const auto output : outputs)
                    for (const auto fm : fms)
                    {
                        const auto k = knobs (drive, input, output, fm);
                        const auto curves = EditorCurves::curvePoints (k, height);
                        const auto reference = referenceCurves (k, height);
                        const auto where = juce::String::formatted (
                            "H %d, drive %g, input %g, output %g, fm %g", height, drive, input, output, fm);

                        // Reference index 0 is the FM curve, then input, drive and output,
                        // matching the curve numbers in the messages.
                        ASSERT_EQ (countDifferences (curves.fm, reference[0]), 0) << "curve 1, " << where;
                        ASSERT_EQ (countDifferences (curves.input, reference[1]), 0) << "curve 2, " << where;
                        ASSERT_EQ (countDifferences (curves.drive, reference[2]), 0) << "curve 3, " << where;
                        ASSERT_EQ (countDifferences (curves.output, reference[3]), 0) << "curve 4, " << where;
                    }
}

TEST (EditorCurves, StartPointsThenPointZeroAtTheDefaults)
{
    const auto curves = EditorCurves::curvePoints (defaults, 400);

    // At 400, m is 200. Curves 2 and 3 begin at m - 89 = 111 and curve 4 at m + 85 = 285, while
    // their start points stay fixed.
    const PointCase cases[] = {
        { "curve 1 start", [] (const EditorCurves::Curves& c) { return c.fm.start; }, 102.7f, 200.0f },
        { "curve 1 i=0", [] (const EditorCurves::Curves& c) { return c.fm.points[0]; }, 108.0f, 200.0f },
        { "curve 2 start", [] (const EditorCurves::Curves& c) { return c.input.start; }, 20.0f, 102.0f },
        { "curve 2 i=0", [] (const EditorCurves::Curves& c) { return c.input.points[0]; }, 20.0f, 111.0f },
        { "curve 3 start", [] (const EditorCurves::Curves& c) { return c.drive.start; }, 290.5f, 102.0f },
        { "curve 3 i=0", [] (const EditorCurves::Curves& c) { return c.drive.points[0]; }, 290.5f, 111.0f },
        { "curve 4 start", [] (const EditorCurves::Curves& c) { return c.output.start; }, 290.5f, 290.0f },
        { "curve 4 i=0", [] (const EditorCurves::Curves& c) { return c.output.points[0]; }, 290.5f, 285.0f },
    };

    for (const auto& c : cases)
        expectPoint (c, curves);
}

TEST (EditorCurves, PointsInsideTheCurvesAtTheDefaults)
{
    const auto curves = EditorCurves::curvePoints (defaults, 400);

    // For curve 2 at i = 4, sinf (8) ≈ 0.989 times a = 44 gives q ≈ 43.53. Times 0.88 × 0.17 ≈
    // 0.1496, that makes 6.51, and 200 + 6.51 - 89 = 117.51. For curve 3, tanh (sin (1.6) × 0.7) ×
    // 17 ≈ 10.27, and 200 - 10.27 - 89 = 100.73.
    const PointCase cases[] = {
        { "curve 1 i=10", [] (const EditorCurves::Curves& c) { return c.fm.points[10]; }, 118.0f, 205.59f },
        { "curve 2 i=4", [] (const EditorCurves::Curves& c) { return c.input.points[4]; }, 24.0f, 117.51f },
        { "curve 3 i=4", [] (const EditorCurves::Curves& c) { return c.drive.points[4]; }, 294.5f, 100.73f },
        { "curve 4 i=4", [] (const EditorCurves::Curves& c) { return c.output.points[4]; }, 294.5f, 279.70f },
    };

    for (const auto& c : cases)
        expectPoint (c, curves);
}

TEST (EditorCurves, PointCountsAndLastXPositions)
{
    const auto curves = EditorCurves::curvePoints (defaults, 400);

    // The FM loop runs i from 0 to 184 and the others from 0 to 92. So the last x values are 184 +
    // 108, 92 + 20 and 92 + 290.5.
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
    for (const auto& k : { knobs (10.0f, 1.75f, 0.0f, 18.0f), knobs (7.25f, 1.21f, 0.7f, 12.8f) })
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
    // The input curve's start is fixed and does not move with height.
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
        { "defaults", defaults, { 50, 0, 0, 100 } },
        { "maxima", knobs (10.0f, 1.75f, 1.0f, 18.0f), { 100, 100, 100, 100 } },
        { "minima", knobs (1.0f, 0.0f, 0.0f, 1.0f), { 0, 0, 0, 0 } },
        // 0.70f is 0.699999988 and 0.69f is 0.689999998.
        { "output 0.70", knobs (1.0f, 0.88f, 0.70f, 1.0f), { 50, 0, 0, 69 } },
        { "output 0.69", knobs (1.0f, 0.88f, 0.69f, 1.0f), { 50, 0, 0, 68 } },
        // 6.25 / 9 = 69.4 %, 1.21 / 1.75 = 69.1 %, 11.8 / 17 = 69.4 %.
        { "all at 69", knobs (7.25f, 1.21f, 0.70f, 12.8f), { 69, 69, 69, 69 } },
    };

    // Each field is compared on its own, so a failure names the field and the case.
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
    EXPECT_TRUE (EditorCurves::praiseBurstRuns ({ 69, 69, 69, 69 }));

    // Each case changes at least one of the four values away from 69, including 70 in all four.
    const EditorCurves::Percents noBurst[] = {
        { 68, 69, 69, 69 }, { 69, 70, 69, 69 }, { 69, 69, 0, 69 }, { 69, 69, 69, 100 }, { 70, 70, 70, 70 },
    };

    for (const auto& p : noBurst)
        EXPECT_FALSE (EditorCurves::praiseBurstRuns (p));
}
