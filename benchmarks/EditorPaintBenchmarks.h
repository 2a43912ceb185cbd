#pragma once

// Registers the cost of painting one frame of the editor: at the defaults, and while the four knobs
// sit where every readout shows 69 (the praise burst, which repaints at every frame).
namespace EditorPaintBenchmarks
{
    void registerAll();
} // namespace EditorPaintBenchmarks
