#pragma once

#include <pluginterfaces/base/ipluginbase.h>

#include <string>
#include <windows.h>

// The VST3 module as a Windows host loads it: LoadLibrary, InitDll, GetPluginFactory; ExitDll and
// FreeLibrary when it goes.
class Vst3Module
{
public:
    explicit Vst3Module (const std::wstring& path);
    ~Vst3Module();

    Vst3Module (const Vst3Module&) = delete;
    Vst3Module& operator= (const Vst3Module&) = delete;

    // Null when the module did not load or has no factory.
    Steinberg::IPluginFactory* getFactory() const { return factory; }
    HMODULE getHandle() const { return handle; }
    bool wasInitialised() const { return initialised; }

    // The module named by QEL_VST3_MODULE; a Unix path is taken as one on Wine's Z: drive.
    static std::wstring pathFromEnvironment();

private:
    HMODULE handle = nullptr;
    bool initialised = false;
    Steinberg::IPluginFactory* factory = nullptr;
};
