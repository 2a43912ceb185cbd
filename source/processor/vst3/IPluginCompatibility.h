#pragma once

#include "Vst3Sdk.h"

// The VST3 interface through which a plug-in tells the host which classes of other plug-ins it can
// replace. The SDK that comes with the framework predates it, so it is declared here from its
// published identifier and its one method.
class IPluginCompatibility : public Steinberg::FUnknown
{
public:
    // Writes the compatibility description, a JSON array, into the stream.
    virtual Steinberg::tresult PLUGIN_API getCompatibilityJSON (Steinberg::IBStream* stream) = 0;

    static const Steinberg::FUID iid;
};

DECLARE_CLASS_IID (IPluginCompatibility, 0x4AFD4B6A, 0x35D7C240, 0xA5C31414, 0xFB7D15E6)

// The factory category of a class that implements IPluginCompatibility.
constexpr const char* kPluginCompatibilityClass = "Plugin Compatibility Class";
