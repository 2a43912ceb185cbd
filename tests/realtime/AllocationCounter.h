#pragma once

// Counts the heap allocations and releases that the calling thread makes while the counter lives.
// The test binary that links AllocationCounter.cpp replaces the global operator new and delete (every
// variant) and interposes malloc, calloc, realloc, free and the aligned allocators, so allocations made
// inside shared libraries are seen as well. Other threads are never counted.
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    ~AllocationCounter();

    long allocations() const noexcept;
    long releases() const noexcept;

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;
};
