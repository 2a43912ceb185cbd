#pragma once

#include <pluginterfaces/base/funknown.h>

// queryInterface of a host object that implements FUnknown and one interface of its own: the
// object answers as that interface.
template <typename Interface>
Steinberg::tresult queryOwnInterface (Interface* self, const Steinberg::TUID requested,
                                      const Steinberg::TUID own, void** obj)
{
    using Steinberg::FUnknownPrivate::iidEqual;

    if (iidEqual (requested, Steinberg::FUnknown_iid) || iidEqual (requested, own))
    {
        *obj = self;
        return Steinberg::kResultOk;
    }

    *obj = nullptr;
    return Steinberg::kNoInterface;
}
