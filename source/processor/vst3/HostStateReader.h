#pragma once

#include "Vst3Sdk.h"

#include <cstdint>
#include <vector>

// Reads the whole of a saved state from a host's stream, as the framework would read it, but never
// more than a real state could be.
class HostStateReader
{
public:
    // The bound the framework itself puts on a stream that tells its size. A real state is a few
    // hundred bytes.
    static constexpr Steinberg::int64 maxStateSize = 100 * 1024 * 1024;

    // The stream's bytes from its start: as many as it tells it holds where it tells a plausible size
    // (some hosts tell a wrong one), else all it gives. False where it cannot be read from its start
    // or holds more than the bound.
    static bool readAll (Steinberg::IBStream& stream, std::vector<uint8_t>& bytes);

private:
    static constexpr Steinberg::int32 chunkSize = 64 * 1024;

    static Steinberg::int64 toldSize (Steinberg::IBStream& stream);
};
