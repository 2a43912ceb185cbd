#pragma once

#include <pluginterfaces/base/ipluginbase.h>

#include <memory>

// The built module, loaded as a host of this platform loads it, and let go of when this goes. Each
// platform's host tests define it: the same tests of the VST3 entry points then run on both.
class ModuleUnderTest
{
public:
    ModuleUnderTest();
    ~ModuleUnderTest();

    ModuleUnderTest (const ModuleUnderTest&) = delete;
    ModuleUnderTest& operator= (const ModuleUnderTest&) = delete;

    // The module's factory; null when the module did not load.
    Steinberg::IPluginFactory* getFactory() const;

private:
    struct Loaded;
    std::unique_ptr<Loaded> loaded;
};
