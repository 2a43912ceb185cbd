#include "HostStateReader.h"

#include <algorithm>

using namespace Steinberg;

bool HostStateReader::readAll (IBStream& stream, std::vector<uint8_t>& bytes)
{
    bytes.clear();

    if (stream.seek (0, IBStream::kIBSeekSet, nullptr) != kResultTrue)
        return false;

    // Where the size is unknown, one byte more than the bound tells a state that is too large.
    const auto told = toldSize (stream);
    const auto limit = told > 0 ? told : maxStateSize + 1;
    bytes.reserve (static_cast<size_t> (told > 0 ? told : chunkSize));

    while ((int64) bytes.size() < limit)
    {
        const auto wanted = static_cast<int32> (std::min (limit - (int64) bytes.size(), int64 (chunkSize)));
        const auto start = bytes.size();
        bytes.resize (start + static_cast<size_t> (wanted));

        int32 got = 0;
        stream.read (bytes.data() + start, wanted, &got);
        got = std::clamp (got, 0, wanted);
        bytes.resize (start + static_cast<size_t> (got));

        // Some hosts answer with an error for the last bytes they hand over: the count is what counts.
        if (got == 0)
            break;
    }

    return (int64) bytes.size() <= maxStateSize;
}

// The size the stream tells, or 0 where it tells none within the bound.
int64 HostStateReader::toldSize (IBStream& stream)
{
    FUnknownPtr<ISizeableStream> sizeable (&stream);
    int64 size = 0;

    if (sizeable == nullptr || sizeable->getStreamSize (size) != kResultOk || size <= 0
        || size > maxStateSize)
        return 0;

    return size;
}
