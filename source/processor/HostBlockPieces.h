#pragma once

#include <atomic>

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
    // processor: this is how the two find each other, on the host's main thread.
    static void noteCreated (HostBlockPieces& created) noexcept { lastCreated = &created; }

    // The one noted since the last call, if any.
    static HostBlockPieces* takeLastCreated() noexcept { return lastCreated.exchange (nullptr); }

private:
    bool continuingHostBlock = false;

    static inline std::atomic<HostBlockPieces*> lastCreated { nullptr };
};
