/*
 * Serves a byte vector it owns to the VST3 SDK as a readable, seekable stream of known size. Each
 * read copies from the current position and moves it forward. Seek sets that position and keeps it
 * between 0 and the size, so a read always finds it in range. Writing and resizing are refused,
 * and queryInterface hands out either interface with an added reference.
 */
#include "ReadOnlyMemoryStream.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;

ReadOnlyMemoryStream::ReadOnlyMemoryStream (std::vector<uint8_t> contents)
    : bytes (std::move (contents))
{
    FUNKNOWN_CTOR
}

tresult PLUGIN_API ReadOnlyMemoryStream::queryInterface (const TUID queriedIid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;

    if (FUnknownPrivate::iidEqual (queriedIid, FUnknown::iid)
        || FUnknownPrivate::iidEqual (queriedIid, IBStream::iid))
    {
        // The caller gets a reference of its own and must release it.
        addRef();
        *obj = static_cast<IBStream*> (this);
        return kResultOk;
    }

    if (FUnknownPrivate::iidEqual (queriedIid, ISizeableStream::iid))
    {
        addRef();
        *obj = static_cast<ISizeableStream*> (this);
        return kResultOk;
    }

    *obj = nullptr;
    return kNoInterface;
}

QEL_IMPLEMENT_REFCOUNT (ReadOnlyMemoryStream)

tresult PLUGIN_API ReadOnlyMemoryStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
    // The count is what lies past the position, capped at the request, and a negative request
    // counts as 0: with 10 bytes, position 8 and numBytes 5, count is 2.
    const auto count = std::clamp<int64> (size() - position, 0, std::max<int32> (numBytes, 0));

    if (count > 0)
    {
        std::memcpy (buffer, bytes.data() + position, static_cast<size_t> (count));
        position += count;
    }

    if (numBytesRead != nullptr)
        *numBytesRead = static_cast<int32> (count);

    // Reading at the end is still kResultOk, and the caller learns of it from a count of 0.
    return kResultOk;
}

tresult PLUGIN_API ReadOnlyMemoryStream::write (void*, int32, int32* numBytesWritten)
{
    if (numBytesWritten != nullptr)
        *numBytesWritten = 0;

    // Nothing is ever written, so the count is set to 0 for callers that only look at it.
    return kResultFalse;
}

tresult PLUGIN_API ReadOnlyMemoryStream::seek (int64 pos, int32 mode, int64* result)
{
    int64 origin = 0;

    // kIBSeekSet keeps origin 0, and an unknown mode fails before the position changes.
    if (mode == kIBSeekCur)
        origin = position;
    else if (mode == kIBSeekEnd)
        origin = size();
    else if (mode != kIBSeekSet)
        return kInvalidArgument;

    // Beyond either end is where the end is: the sum of two sizes cannot overflow.
    position = std::clamp<int64> (origin + std::clamp<int64> (pos, -size(), size()), 0, size());

    if (result != nullptr)
        *result = position;

    return kResultTrue;
}

tresult PLUGIN_API ReadOnlyMemoryStream::tell (int64* pos)
{
    if (pos == nullptr)
        return kInvalidArgument;

    *pos = position;
    return kResultTrue;
}

tresult PLUGIN_API ReadOnlyMemoryStream::getStreamSize (int64& streamSize)
{
    streamSize = size();
    return kResultTrue;
}

tresult PLUGIN_API ReadOnlyMemoryStream::setStreamSize (int64)
{
    return kResultFalse;
}
