#pragma once

#include "processor/Vst3Sdk.h"

#include <memory>

// Owns one reference to a VST3 object and releases it.
struct VstReleaser
{
    void operator() (Steinberg::FUnknown* object) const
    {
        if (object != nullptr)
            object->release();
    }
};

template <typename Interface>
using ReleasingPtr = std::unique_ptr<Interface, VstReleaser>;

// Asks object for another of its interfaces; the result owns the reference that the query adds.
template <typename Interface>
ReleasingPtr<Interface> queryVstInterface (Steinberg::FUnknown& object, const Steinberg::TUID iid)
{
    void* result = nullptr;

    if (object.queryInterface (iid, &result) != Steinberg::kResultOk)
        return nullptr;

    return ReleasingPtr<Interface> (static_cast<Interface*> (result));
}
