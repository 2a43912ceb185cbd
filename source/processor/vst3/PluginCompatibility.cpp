/*
 * Implements the compatibility class: interface lookup, the SDK's reference counting, and an
 * answer that writes the two bytes of an empty JSON array to the host's stream.
 */
#include "PluginCompatibility.h"

using namespace Steinberg;

DEF_CLASS_IID (IPluginCompatibility)

tresult PLUGIN_API PluginCompatibility::queryInterface (const TUID queriedIid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;

    if (FUnknownPrivate::iidEqual (queriedIid, IPluginCompatibility::iid)
        || FUnknownPrivate::iidEqual (queriedIid, FUnknown::iid))
    {
        addRef();
        *obj = static_cast<IPluginCompatibility*> (this);
        return kResultOk;
    }

    *obj = nullptr;
    return kNoInterface;
}

QEL_IMPLEMENT_REFCOUNT (PluginCompatibility)

tresult PLUGIN_API PluginCompatibility::getCompatibilityJSON (IBStream* stream)
{
    if (stream == nullptr)
        return kInvalidArgument;

    // No compatible classes: the empty array, which hosts and the validator read as a valid answer.
    char emptyList[] = { '[', ']' };
    const auto size = static_cast<int32> (sizeof (emptyList));
    int32 written = 0;

    // A short write counts as a failure, so a host is never told that a lone bracket is a complete
    // answer.
    if (stream->write (emptyList, size, &written) != kResultOk || written != size)
        return kResultFalse;

    return kResultOk;
}
