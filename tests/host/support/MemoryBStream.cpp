/*
 * Backs the SDK's IBStream with a std::string and a cursor. write grows the string to fit at the
 * cursor, and read copies what lies between the cursor and the end. seek and tell move and report
 * the cursor, which may lie beyond the end of the data.
 */
#include "MemoryBStream.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;

// The SDK's counter is a signed word that its macro hands back as an unsigned one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-conversion"
IMPLEMENT_FUNKNOWN_METHODS (MemoryBStream, IBStream, IBStream::iid)
#pragma GCC diagnostic pop

tresult PLUGIN_API MemoryBStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
    if (buffer == nullptr || numBytes < 0)
        return kInvalidArgument;

    // After a seek the cursor can sit past the end; clamping makes such a read return zero bytes
    // instead of running off the data.
    const auto start = std::min (position, data.size());
    const auto count = std::min ((size_t) numBytes, data.size() - start);
    std::memcpy (buffer, data.data() + start, count);
    position = start + count;

    if (numBytesRead != nullptr)
        *numBytesRead = (int32) count;

    return kResultOk;
}

tresult PLUGIN_API MemoryBStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (buffer == nullptr || numBytes < 0)
        return kInvalidArgument;

    // Writing past the end fills any gap left by a seek with the zero bytes that resize adds.
    if (data.size() < position + (size_t) numBytes)
        data.resize (position + (size_t) numBytes);

    std::memcpy (data.data() + position, buffer, (size_t) numBytes);
    position += (size_t) numBytes;

    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;

    return kResultOk;
}

tresult PLUGIN_API MemoryBStream::seek (int64 pos, int32 mode, int64* result)
{
    // An unknown mode also gets base 0 here, but it is refused just below, before the cursor
    // moves.
    const auto base = mode == kIBSeekCur ? (int64) position : mode == kIBSeekEnd ? (int64) data.size() : 0;

    if (mode != kIBSeekSet && mode != kIBSeekCur && mode != kIBSeekEnd)
        return kInvalidArgument;

    // A target before the start is refused and leaves the cursor unchanged; for example, seek(-5,
    // kIBSeekCur) at position 3 gives -2.
    if (base + pos < 0)
        return kResultFalse;

    position = (size_t) (base + pos);

    if (result != nullptr)
        *result = (int64) position;

    return kResultOk;
}

tresult PLUGIN_API MemoryBStream::tell (int64* pos)
{
    if (pos == nullptr)
        return kInvalidArgument;

    *pos = (int64) position;
    return kResultOk;
}
