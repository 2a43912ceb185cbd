#pragma once

#include "IPluginCompatibility.h"

#include <atomic>

// The module's compatibility class. The plug-in replaces no other plug-in, so its answer is always
// the empty list; no processor is made to find that out.
class PluginCompatibility : public IPluginCompatibility
{
public:
    // Starts with one reference, which the creator owns.
    PluginCompatibility() = default;
    virtual ~PluginCompatibility() = default;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queriedIid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override;
    Steinberg::uint32 PLUGIN_API release() override;

    Steinberg::tresult PLUGIN_API getCompatibilityJSON (Steinberg::IBStream* stream) override;

private:
    std::atomic<Steinberg::uint32> refCount{1};

    PluginCompatibility (const PluginCompatibility&) = delete;
    PluginCompatibility& operator= (const PluginCompatibility&) = delete;
};
