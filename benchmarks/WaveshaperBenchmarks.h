#pragma once

#include "FloorKernel.h"

#include <string>
#include <vector>

// Registers the side-by-side measurements of the audio path: the shipped processBlock, the literal
// baseline and the floor, for each formula and block size, and for each build of the kernel that this
// machine can run.
namespace WaveshaperBenchmarks
{
    const std::vector<int>& blockSizes();
    std::vector<const char*> runnablePaths();
    std::vector<FloorFunctions> floorLibraries (const std::string& path);

    void registerAll();
} // namespace WaveshaperBenchmarks
