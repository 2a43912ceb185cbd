/*
 * Turns four knob values into the editor's curve points and readout percents. curvePoints derives
 * two heights once and passes them to four fill functions, each filling its own fixed-size curve;
 * the percents feed praiseBurstRuns.
 */
#include "EditorCurves.h"

#include <cmath>

namespace
{
    struct Heights
    {
        float a, m;
    };

    // Both from integer divisions of the height, then made float.
    Heights heightsFor (int height) noexcept
    {
        // For height 400, a is 44 (400/9 truncated) and m is 200.
        return { float (height / 9), float (height / 2) };
    }

    void fillFmCurve (EditorCurves::Curve<185>& curve, const EditorCurves::KnobValues& k, Heights h) noexcept
    {
        curve.start = { 102.7f, h.m };

        for (int i = 0; i < int (curve.points.size()); ++i)
        {
            // The wave's frequency in i is sin(fm*0.03), and tanh keeps v inside (-1, 1), so p
            // stays within h.a times sin(1) of zero before the knob gains.
            const auto s = float (std::sin (std::sin (k.fm * 0.03) * i));
            const auto v = float (std::tanh (k.drive * s));
            const float p = h.a * sinf (v);
            const auto y = float (((k.output * 3) * p) * (k.input * 0.17) + h.m);
            // 185 points give x from 108 to 292.
            curve.points[(size_t) i] = { float (i) + 108.0f, y };
        }
    }

    void fillInputCurve (EditorCurves::Curve<93>& curve, const EditorCurves::KnobValues& k,
                         Heights h) noexcept
    {
        curve.start = { 20.0f, 102.0f };

        for (int i = 0; i < int (curve.points.size()); ++i)
        {
            const float q = h.a * sinf (float (i) + float (i));
            // Only the Input knob changes this curve: the sine of 2i, scaled by h.a and
            // input*0.17, centred at m-89.
            const float y = float (q * (k.input * 0.17) + h.m) - 89.0f;
            curve.points[(size_t) i] = { float (i) + 20.0f, y };
        }
    }

    void fillDriveCurve (EditorCurves::Curve<93>& curve, const EditorCurves::KnobValues& k,
                         Heights h) noexcept
    {
        curve.start = { 290.5f, 102.0f };

        for (int i = 0; i < int (curve.points.size()); ++i)
        {
            // tanh bounds the swing to 17 units either side of m-89, whatever the Drive value; for
            // height 400 that centre is 111.
            const float y = float (h.m - std::tanh ((std::sin (i * 0.4) * k.drive) * 0.7) * 17) - 89.0f;
            curve.points[(size_t) i] = { float (i + 290.5), y };
        }
    }

    void fillOutputCurve (EditorCurves::Curve<93>& curve, const EditorCurves::KnobValues& k,
                          Heights h) noexcept
    {
        curve.start = { 290.5f, 290.0f };

        for (int i = 0; i < int (curve.points.size()); ++i)
        {
            // Default knobs give an amplitude of 22*3*0.1496, about 9.9, around m+85.
            const float y =
                float (((std::sin ((k.fm * 2 + k.drive) * i) * 22) * (k.output * 3)) * (k.input * 0.17) + h.m)
                + 85.0f;
            curve.points[(size_t) i] = { float (i + 290.5), y };
        }
    }
} // namespace

EditorCurves::Curves EditorCurves::curvePoints (const KnobValues& knobs, int height) noexcept
{
    const auto heights = heightsFor (height);

    Curves curves;
    fillFmCurve (curves.fm, knobs, heights);
    fillInputCurve (curves.input, knobs, heights);
    fillDriveCurve (curves.drive, knobs, heights);
    fillOutputCurve (curves.output, knobs, heights);
    return curves;
}

EditorCurves::Percents EditorCurves::readoutPercents (const KnobValues& k) noexcept
{
    // Default knobs give 50, 0, 0 and 100, since 0.88/1.75*100 is 50.28.
    return { int (k.input / 1.75 * 100), int ((k.fm - 1) / 17 * 100), int ((k.drive - 1) / 9 * 100),
             int (k.output * 100) };
}

bool EditorCurves::praiseBurstRuns (const Percents& p) noexcept
{
    // An Input readout of 69 needs input in [1.2075, 1.225); the other three must equal it.
    return p.input == 69 && p.fm == p.input && p.drive == p.input && p.output == p.input;
}
