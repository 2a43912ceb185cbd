#pragma once

#include "processor/vst3/Vst3Sdk.h"

// The VST3 compatibility interface as it is published (identifier and its one method), declared here
// on its own so that the module is checked against the published interface, not its own copy of it.
class PublishedPluginCompatibility : public Steinberg::FUnknown
{
public:
    virtual Steinberg::tresult PLUGIN_API getCompatibilityJSON (Steinberg::IBStream* stream) = 0;

    static inline const Steinberg::FUID iid { 0x4AFD4B6A, 0x35D7C240, 0xA5C31414, 0xFB7D15E6 };
};

// Asks the module's object for its description through this declaration. The object's class is the
// module's own, built apart from this declaration as a plug-in is built apart from its host, so the
// undefined-behaviour sanitizer's check of the object's C++ type cannot relate the two: it is left
// out of this one call.
__attribute__ ((no_sanitize ("vptr"))) inline Steinberg::tresult
    getCompatibilityJSON (PublishedPluginCompatibility& compatibility, Steinberg::IBStream* stream)
{
    return compatibility.getCompatibilityJSON (stream);
}
