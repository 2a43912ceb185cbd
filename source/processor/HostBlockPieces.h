#pragma once

#include <utility>

// Whether the block being processed continues a host block. The VST3 layer's block splitter hands a
// block larger than the host announced to the processor in pieces; while it passes on the second and
// later pieces it says so here, so that the processor takes its per-block values once per host
// block, not once per piece. Both sides run on the audio thread, one after the other.
class HostBlockPieces
{
public:
    void setContinuingHostBlock (bool continuing) noexcept { continuingHostBlock = continuing; }
    bool isContinuingHostBlock() const noexcept { return continuingHostBlock; }

    // The splitter is made right after the framework's component, whose constructor makes the
    // processor: this is how the two find each other. The framework's factory makes the component,
    // and so the processor, on the thread that asks it for one, so the note is kept per thread: a
    // host that makes instances on several threads at once pairs each splitter with its own processor.
    static void noteCreated (HostBlockPieces& created) noexcept { lastCreated = &created; }

    // The one noted on this thread since the last call on it, if any.
    static HostBlockPieces* takeLastCreated() noexcept { return std::exchange (lastCreated, nullptr); }

private:
    bool continuingHostBlock = false;

    static inline thread_local HostBlockPieces* lastCreated = nullptr;
};
