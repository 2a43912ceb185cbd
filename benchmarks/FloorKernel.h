#pragma once

#include <vector>

// The floor of the waveshaper's cost: a library's bare vector sine and hyperbolic tangent, in the order of
// each formula, with no gains, no parameter reads and no smoothing. FloorKernel.cpp is compiled once per
// level, like the kernel itself; each build lists every library installed for its instruction set.
struct FloorFunctions
{
    const char* library;
    void (*sineThenTanh) (float* samples, int numSamples) noexcept;
    void (*tanhThenSine) (float* samples, int numSamples) noexcept;
};

#define QEL_DECLARE_FLOOR_FUNCTIONS(level)       \
    namespace level                              \
    {                                            \
        std::vector<FloorFunctions> libraries(); \
    }

QEL_DECLARE_FLOOR_FUNCTIONS (FloorScalar)
QEL_DECLARE_FLOOR_FUNCTIONS (FloorSse4)
QEL_DECLARE_FLOOR_FUNCTIONS (FloorAvx2)
QEL_DECLARE_FLOOR_FUNCTIONS (FloorAvx512)

#undef QEL_DECLARE_FLOOR_FUNCTIONS
