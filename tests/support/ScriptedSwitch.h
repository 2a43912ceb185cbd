#pragma once

#include <atomic>

// A stand-in for a switch parameter whose reading changes after a given number of reads: a flip made
// at a known moment while a block is being shaped. Counts its reads.
struct ScriptedSwitch
{
    float before = 0.0f;
    float after = 0.0f;
    long flipAtRead = 0;
    mutable long reads = 0;

    // Always inlined: the kernel's AVX2 build uses it, and must not leave a copy that other code could use.
    __attribute__ ((always_inline)) float load (std::memory_order) const noexcept
    {
        return reads++ < flipAtRead ? before : after;
    }
};
