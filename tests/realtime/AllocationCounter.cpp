/*
 * Replaces glibc's C allocation functions and every replaceable form of operator new and delete
 * with versions that count calls and pass them on to glibc's internal __libc_* functions. Counts
 * go to a thread-local Tally and are taken only while its counting flag is on. The
 * AllocationCounter constructor zeroes the tally and turns that flag on; the destructor turns it
 * off, and allocations and releases read the two totals. Each thread therefore counts only its own
 * calls, and a counter sees nothing done on other threads.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <new>
#include <unistd.h>

// glibc's own allocator under its internal names: the replacements below count and forward to it, so
// memory from either side can be released by the other.
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void __libc_free (void*);
    void* __libc_memalign (size_t, size_t);
}

namespace
{
    // Constant-initialised thread-local data of the executable: reading it never allocates.
    struct Tally
    {
        // True only between an AllocationCounter's construction and its destruction on this
        // thread.
        bool counting = false;
        long allocations = 0;
        long releases = 0;
    };

    thread_local Tally tally;

    void noteAllocation() noexcept
    {
        if (tally.counting)
            ++tally.allocations;
    }

    void noteRelease (void* p) noexcept
    {
        // Freeing null releases nothing and is not counted, so a balanced section shows equal
        // totals.
        if (tally.counting && p != nullptr)
            ++tally.releases;
    }

    bool isPowerOfTwo (size_t n) noexcept
    {
        // A power of two has one bit set, so clearing its lowest bit leaves zero: 8 & 7 is 0,
        // while 12 & 11 is 8. Zero is excluded on its own, since 0 & (0 - 1) is also 0.
        return n != 0 && (n & (n - 1)) == 0;
    }

    void* allocateOrThrow (size_t size, size_t alignment)
    {
        // Counted once per call, before the retry loop, however often the new-handler runs.
        noteAllocation();
        // A request for zero bytes still gets its own non-null block.
        size = size == 0 ? 1 : size;

        for (;;)
        {
            // Plain forms pass alignment 0; malloc already meets that and anything up to
            // max_align_t, so only larger alignments go to memalign.
            void* p = alignment <= alignof (std::max_align_t) ? __libc_malloc (size)
                                                              : __libc_memalign (alignment, size);
            if (p != nullptr)
                return p;

            // A handler may free memory and the loop then tries again; with no handler, failure
            // throws bad_alloc.
            if (auto handler = std::get_new_handler())
                handler();
            else
                throw std::bad_alloc();
        }
    }

    void* allocateOrNull (size_t size, size_t alignment) noexcept
    {
        try
        {
            // Any exception, a bad_alloc or one thrown by a handler, becomes nullptr for the
            // nothrow forms.
            return allocateOrThrow (size, alignment);
        }
        catch (...)
        {
            return nullptr;
        }
    }

    void release (void* p) noexcept
    {
        noteRelease (p);
        __libc_free (p);
    }
} // namespace

AllocationCounter::AllocationCounter() noexcept
{
    // The tally is zeroed before counting starts, so the totals cover this counter's lifetime
    // only.
    tally = {};
    tally.counting = true;
}

AllocationCounter::~AllocationCounter()
{
    tally.counting = false;
}

long AllocationCounter::allocations() const noexcept
{
    return tally.allocations;
}

long AllocationCounter::releases() const noexcept
{
    return tally.releases;
}

// The C allocator.
extern "C"
{
    void* malloc (size_t size) noexcept
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size) noexcept
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, size_t size) noexcept
    {
        noteAllocation();
        return __libc_realloc (p, size);
    }

    void* reallocarray (void* p, size_t count, size_t size) noexcept
    {
        // With 8-byte size_t, a count of 2^63 and a size of 2 would wrap to 0; the division
        // catches that without overflowing. A size of 0 skips the check, so no division by zero
        // happens.
        if (size != 0 && count > SIZE_MAX / size)
        {
            errno = ENOMEM;
            return nullptr;
        }
        // Goes through realloc, so the call is counted once.
        return realloc (p, count * size);
    }

    void free (void* p) noexcept
    {
        release (p);
    }

    void* memalign (size_t alignment, size_t size) noexcept
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (size_t alignment, size_t size) noexcept
    {
        return memalign (alignment, size);
    }

    int posix_memalign (void** result, size_t alignment, size_t size) noexcept
    {
        // With 8-byte pointers, 16 passes, 4 fails as no multiple of 8, and 24 fails as no power
        // of two. On any failure *result is left untouched.
        if (! isPowerOfTwo (alignment) || alignment % sizeof (void*) != 0)
            return EINVAL;

        void* p = memalign (alignment, size);
        if (p == nullptr)
            return ENOMEM;

        *result = p;
        return 0;
    }

    void* valloc (size_t size) noexcept
    {
        return memalign (static_cast<size_t> (sysconf (_SC_PAGESIZE)), size);
    }

    void* pvalloc (size_t size) noexcept
    {
        const auto page = static_cast<size_t> (sysconf (_SC_PAGESIZE));
        // Rounds the size up to whole pages: with 4096-byte pages, 5000 becomes (5000 + 4095) /
        // 4096 * 4096 = 8192.
        return memalign (page, (size + page - 1) / page * page);
    }
}

// The C++ allocator, every replaceable form.
void* operator new (size_t size)
{
    // Alignment 0 sends the request down the malloc path.
    return allocateOrThrow (size, 0);
}

void* operator new[] (size_t size)
{
    return allocateOrThrow (size, 0);
}

void* operator new (size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull (size, 0);
}

void* operator new[] (size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull (size, 0);
}

void* operator new (size_t size, std::align_val_t alignment)
{
    return allocateOrThrow (size, static_cast<size_t> (alignment));
}

void* operator new[] (size_t size, std::align_val_t alignment)
{
    return allocateOrThrow (size, static_cast<size_t> (alignment));
}

void* operator new (size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateOrNull (size, static_cast<size_t> (alignment));
}

void* operator new[] (size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateOrNull (size, static_cast<size_t> (alignment));
}

void operator delete (void* p) noexcept
{
    // Every delete form ignores any size or alignment it is given, since __libc_free takes blocks
    // from malloc and memalign alike.
    release (p);
}

void operator delete[] (void* p) noexcept
{
    release (p);
}

void operator delete (void* p, const std::nothrow_t&) noexcept
{
    release (p);
}

void operator delete[] (void* p, const std::nothrow_t&) noexcept
{
    release (p);
}

void operator delete (void* p, size_t) noexcept
{
    release (p);
}

void operator delete[] (void* p, size_t) noexcept
{
    release (p);
}

void operator delete (void* p, std::align_val_t) noexcept
{
    release (p);
}

void operator delete[] (void* p, std::align_val_t) noexcept
{
    release (p);
}

void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    release (p);
}

void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    release (p);
}

void operator delete (void* p, size_t, std::align_val_t) noexcept
{
    release (p);
}

void operator delete[] (void* p, size_t, std::align_val_t) noexcept
{
    release (p);
}
