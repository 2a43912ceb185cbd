#pragma once

#include "RawVst3Module.h"
#include "support/rawhost/PluginInstance.h"

#include <memory>

// The module that this build made, loaded as a Linux host loads it, and one instance of its effect,
// initialised, connected to its controller and active (stereo, 44.1 kHz, blocks of blockSize).
class LoadedEffect
{
public:
    static constexpr double sampleRate = 44100.0;
    static constexpr int blockSize = 64;

    LoadedEffect();
    ~LoadedEffect();

    // Null when the module did not load or the instance could not be made and activated.
    PluginInstance* getInstance() { return active ? instance.get() : nullptr; }

private:
    RawVst3Module module;
    Steinberg::IPtr<Steinberg::IPluginFactory> factory;
    std::unique_ptr<PluginInstance> instance;
    bool active = false;

    LoadedEffect (const LoadedEffect&) = delete;
    LoadedEffect& operator= (const LoadedEffect&) = delete;
};
