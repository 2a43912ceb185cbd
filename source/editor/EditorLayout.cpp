/*
 * Derives every control's rectangle from the window size alone, with the FM knob a d-by-d square
 * centred in the window.
 */
#include "EditorLayout.h"

EditorLayout::Bounds EditorLayout::controlBounds (int width, int height) noexcept
{
    // Integer halves and quarters; the two divisions by 1.2 and 1.9 are in double and truncated.
    const int cx = width / 2;
    const int cy = height / 2;
    // For 400 by 400: d 200, c 100, ex and ey 33, f 105, so Input sits at 13,61, Drive at 285,61
    // and Output at 285,233.
    const int d = (cx + cy) / 2;
    const int c = d / 2;
    const double t = d / 1.2;
    const int ex = int (cx - t);
    const int ey = int (cy - t);
    const int f = int (d / 1.9);
    const int e = ex - 20;

    Bounds b;
    b.fm = { cx - c, cy - c, d, d };
    b.input = { e, c + ey - 72, f, f };
    b.drive = { ex + d + 52, c + ey - 72, f, f };
    b.output = { ex + d + 52, ey + d, f, f };
    b.bypass = { e, cy, 100, 50 };
    b.algo = { e, cy + 50, 50, 50 };
    b.slotMachine = { 0, 0, width, height };
    return b;
}
