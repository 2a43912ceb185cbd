#pragma once

#include "Vst3Sdk.h"

#include <cstdint>
#include <vector>

// A stream over bytes of its own that can be read and sought, and tells its size, as a host's stream
// of a saved state does: the framework reads such a stream in one piece.
class ReadOnlyMemoryStream : public Steinberg::IBStream, public Steinberg::ISizeableStream
{
public:
    explicit ReadOnlyMemoryStream (std::vector<uint8_t> contents);

    // The SDK's own reference counting, starting at one for the creator.
    DECLARE_FUNKNOWN_METHODS

    // IBStream
    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes,
                                        Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes,
                                         Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode,
                                        Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override;

    // ISizeableStream
    Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override;
    Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64 size) override;

private:
    virtual ~ReadOnlyMemoryStream() = default;

    Steinberg::int64 size() const noexcept { return static_cast<Steinberg::int64> (bytes.size()); }

    const std::vector<uint8_t> bytes;
    Steinberg::int64 position = 0;

    ReadOnlyMemoryStream (const ReadOnlyMemoryStream&) = delete;
    ReadOnlyMemoryStream& operator= (const ReadOnlyMemoryStream&) = delete;
};
