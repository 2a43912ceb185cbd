#pragma once

#include "processor/Vst3Sdk.h"

#include <atomic>
#include <string>

// A growable in-memory IBStream, for handing to a plug-in that writes or reads a stream.
class MemoryBStream : public Steinberg::IBStream
{
public:
    MemoryBStream() = default;
    virtual ~MemoryBStream() = default;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queriedIid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override;
    Steinberg::uint32 PLUGIN_API release() override;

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

    // Owned by the test that makes it on its stack: references only have to be counted.
    std::atomic<Steinberg::uint32> refCount{1};
};
