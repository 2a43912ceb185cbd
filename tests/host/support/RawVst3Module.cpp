/*
 * Opens the module with dlopen and calls its ModuleEntry with the handle, then undoes both in the
 * destructor. getFactory obtains the factory through the exported GetPluginFactory.
 */
#include "RawVst3Module.h"

#include <dlfcn.h>

namespace
{
    using ModuleEntryProc = bool (*) (void*);
    using ModuleExitProc = bool (*)();
} // namespace

RawVst3Module::RawVst3Module (const std::string& modulePath)
    : handle (dlopen (modulePath.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    // Without a handle or a ModuleEntry symbol, entered stays false, and the destructor then skips
    // ModuleExit.
    if (auto* moduleEntry = reinterpret_cast<ModuleEntryProc> (findSymbol ("ModuleEntry")))
        entered = moduleEntry (handle);
}

RawVst3Module::~RawVst3Module()
{
    if (entered)
        if (auto* moduleExit = reinterpret_cast<ModuleExitProc> (findSymbol ("ModuleExit")))
            moduleExit();

    if (handle != nullptr)
        dlclose (handle);
}

void* RawVst3Module::findSymbol (const char* name) const
{
    return handle != nullptr ? dlsym (handle, name) : nullptr;
}

Steinberg::IPtr<Steinberg::IPluginFactory> RawVst3Module::getFactory() const
{
    if (auto* getPluginFactory = reinterpret_cast<GetFactoryProc> (findSymbol ("GetPluginFactory")))
        return Steinberg::owned (getPluginFactory());

    return nullptr;
}
