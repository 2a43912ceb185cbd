/*
 * Gives the shared raw-host code a factory on Windows by keeping a Vst3Module, loaded from the
 * environment, for the object's whole life.
 */
#include "support/rawhost/ModuleUnderTest.h"

#include "Vst3Module.h"

struct ModuleUnderTest::Loaded
{
    Vst3Module module { Vst3Module::pathFromEnvironment() };
};

ModuleUnderTest::ModuleUnderTest()
    : loaded (std::make_unique<Loaded>())
{
}

ModuleUnderTest::~ModuleUnderTest() = default;

Steinberg::IPluginFactory* ModuleUnderTest::getFactory() const
{
    return loaded->module.getFactory();
}
