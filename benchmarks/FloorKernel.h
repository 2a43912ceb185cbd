#pragma once

// The floor of the waveshaper's cost: glibc's vector sine and hyperbolic tangent alone, in the order
// of each formula, with no gains, no parameter reads and no smoothing. FloorKernel.cpp is compiled once
// per instruction set, like the kernel itself.
#define QEL_DECLARE_FLOOR_FUNCTIONS(isa)                                                                   \
    namespace isa                                                                                          \
    {                                                                                                      \
        void sineThenTanh (float* samples, int numSamples) noexcept;                                       \
        void tanhThenSine (float* samples, int numSamples) noexcept;                                       \
    }

QEL_DECLARE_FLOOR_FUNCTIONS (FloorSse2)
QEL_DECLARE_FLOOR_FUNCTIONS (FloorAvx2)

#undef QEL_DECLARE_FLOOR_FUNCTIONS
