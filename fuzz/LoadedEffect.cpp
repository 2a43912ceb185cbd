#include "LoadedEffect.h"

LoadedEffect::LoadedEffect()
    : module (QEL_VST3_MODULE_FILE)
    , factory (module.isEntered() ? module.getFactory() : nullptr)
{
    if (factory == nullptr)
        return;

    instance = std::make_unique<PluginInstance> (*factory);
    active = instance->isValid() && instance->activate (sampleRate, blockSize);
}

// The instance goes before the factory, and both before the module is left.
LoadedEffect::~LoadedEffect()
{
    instance.reset();
    factory = nullptr;
}
