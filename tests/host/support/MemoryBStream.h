#pragma once

#include "processor/vst3/Vst3Sdk.h"

#include <string>

// A growable in-memory IBStream, for handing to a plug-in that writes or reads a stream.
class MemoryBStream : public Steinberg::IBStream
{
public:
    MemoryBStream() { FUNKNOWN_CTOR }
    virtual ~MemoryBStream() = default;

    // The SDK's reference counting, starting at one for the test that makes the stream on its stack.
    DECLARE_FUNKNOWN_METHODS

    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes,
                                        Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes,
                                         Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode,
                                        Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override;

    // Everything written so far.
    const std::string& contents() const noexcept { return data; }

private:
    std::string data;
    size_t position = 0;
};
