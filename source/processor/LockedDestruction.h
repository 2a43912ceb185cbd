#pragma once

#include <juce_events/juce_events.h>

#include <optional>

// Keeps the framework's message thread out while an object is destroyed. The framework's VST3
// client lets go of the processor on the host's thread, and only its component side takes the
// message thread's lock to do so: when the controller lets go last, the parameter store's timer
// could run on the framework's message thread while the store is being taken apart.
//
// Derive from this first, so that it goes last, and call lockForDestruction() first in the
// destructor: the lock is then held until everything else of the object, its other bases
// included, is gone.
class LockedDestruction
{
protected:
    LockedDestruction() = default;
    ~LockedDestruction() = default;

    void lockForDestruction();

private:
    std::optional<juce::MessageManagerLock> lock;

    LockedDestruction (const LockedDestruction&) = delete;
    LockedDestruction& operator= (const LockedDestruction&) = delete;
};
