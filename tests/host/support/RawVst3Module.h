#pragma once

#include "processor/vst3/Vst3Sdk.h"

#include <string>

// The module binary loaded as a bare VST3 host loads it on Linux: dlopen, then ModuleEntry with the
// library's handle; ModuleExit and dlclose when this object goes.
class RawVst3Module
{
public:
    explicit RawVst3Module (const std::string& modulePath);
    ~RawVst3Module();

    // True when the library loaded and its ModuleEntry succeeded.
    bool isEntered() const noexcept { return entered; }

    void* findSymbol (const char* name) const;

    // A new reference to the module's factory, from its exported GetPluginFactory.
    Steinberg::IPtr<Steinberg::IPluginFactory> getFactory() const;

private:
    void* handle = nullptr;
    bool entered = false;

    RawVst3Module (const RawVst3Module&) = delete;
    RawVst3Module& operator= (const RawVst3Module&) = delete;
};
