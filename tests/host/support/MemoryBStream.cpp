#include "MemoryBStream.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;

tresult PLUGIN_API MemoryBStream::queryInterface (const TUID queriedIid, void** obj)
{
    if (FUnknownPrivate::iidEqual (queriedIid, IBStream::iid) ||
        FUnknownPrivate::iidEqual (queriedIid, FUnknown::iid))
    {
        addRef();
        *obj = static_cast<IBStream*> (this);
        return kResultOk;
    }

    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API MemoryBStream::addRef()
{
    return ++refCount;
}

uint32 PLUGIN_API MemoryBStream::release()
{
    return --refCount;
}

tresult PLUGIN_API MemoryBStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
    if (buffer == nullptr || numBytes < 0)
        return kInvalidArgument;

    const auto start = std::min (position, data.size());
    const auto count = std::min ((size_t)numBytes, data.size() - start);
    std::memcpy (buffer, data.data() + start, count);
    position = start + count;

    if (numBytesRead != nullptr)
        *numBytesRead = (int32)count;

    return kResultOk;
}

tresult PLUGIN_API MemoryBStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (buffer == nullptr || numBytes < 0)
        return kInvalidArgument;

    if (data.size() < position + (size_t)numBytes)
        data.resize (position + (size_t)numBytes);

    std::memcpy (data.data() + position, buffer, (size_t)numBytes);
    position += (size_t)numBytes;

    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;

    return kResultOk;
}

tresult PLUGIN_API MemoryBStream::seek (int64 pos, int32 mode, int64* result)
{
    const auto base = mode == kIBSeekCur ? (int64)position : mode == kIBSeekEnd ? (int64)data.size() : 0;

    if (mode != kIBSeekSet && mode != kIBSeekCur && mode != kIBSeekEnd)
        return kInvalidArgument;

    if (base + pos < 0)
        return kResultFalse;

    position = (size_t)(base + pos);

    if (result != nullptr)
        *result = (int64)position;

    return kResultOk;
}

tresult PLUGIN_API MemoryBStream::tell (int64* pos)
{
    if (pos == nullptr)
        return kInvalidArgument;

    *pos = (int64)position;
    return kResultOk;
}
