/*
 * Holds the built module open for the object's lifetime and hands out its plug-in factory, which
 * is null if the module could not be entered.
 */
#include "support/rawhost/ModuleUnderTest.h"

#include "HostedPlugin.h"
#include "RawVst3Module.h"

struct ModuleUnderTest::Loaded
{
    RawVst3Module module { hostedplugin::builtModuleFile().getFullPathName().toStdString() };
    // Declared after module, so it is fetched after entry and released before the module exits and
    // unloads.
    Steinberg::IPtr<Steinberg::IPluginFactory> factory = module.isEntered() ? module.getFactory() : nullptr;
};

ModuleUnderTest::ModuleUnderTest()
    : loaded (std::make_unique<Loaded>())
{
}

ModuleUnderTest::~ModuleUnderTest() = default;

Steinberg::IPluginFactory* ModuleUnderTest::getFactory() const
{
    return loaded->factory.get();
}
