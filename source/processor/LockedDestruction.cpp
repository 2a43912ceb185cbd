#include "LockedDestruction.h"

void LockedDestruction::lockForDestruction()
{
#if JUCE_LINUX || JUCE_BSD
    // Only here does the framework run a message thread of its own beside the host's threads;
    // elsewhere the message thread is the host's own, on which hosts let go of instances.
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    // No message manager, or one whose loop was told to stop, leaves no message thread to keep out
    // (nor one to grant the lock). On the message thread itself, or under the lock already (the
    // framework's component holds it when it lets go last), there is nothing to wait for.
    if (messageManager == nullptr || messageManager->hasStopMessageBeenSent()
        || messageManager->currentThreadHasLockedMessageManager())
        return;

    // A framework thread gives up the wait when it is asked to stop: the message thread may be
    // the one waiting for it.
    lock.emplace (juce::Thread::getCurrentThread());
#endif
}
