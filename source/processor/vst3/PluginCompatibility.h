#pragma once

#include "IPluginCompatibility.h"

// The module's compatibility class. The plug-in replaces no other plug-in, so its answer is always
// the empty list; no processor is made to find that out.
class PluginCompatibility : public IPluginCompatibility
{
public:
    // Starts with one reference, which the creator owns.
    PluginCompatibility() FUNKNOWN_CTOR
    virtual ~PluginCompatibility() = default;

    // The SDK's own reference counting, starting at one for the creator.
    DECLARE_FUNKNOWN_METHODS

    Steinberg::tresult PLUGIN_API getCompatibilityJSON (Steinberg::IBStream* stream) override;

private:
    PluginCompatibility (const PluginCompatibility&) = delete;
    PluginCompatibility& operator= (const PluginCompatibility&) = delete;
};
