/*
 * Loads and unloads the module in a Windows host's order and turns the environment variable into a
 * Windows path. Each entry point is called only if exported, otherwise initialised and factory
 * keep false and null. The destructor releases the factory before ExitDll and FreeLibrary.
 */
#include "Vst3Module.h"

#include <cstdlib>
#include <cwchar>

namespace
{
    using EntryPoint = bool (*)();
    using FactoryEntryPoint = Steinberg::IPluginFactory*(PLUGIN_API*) ();

    template <typename Function>
    Function findEntryPoint (HMODULE handle, const char* name)
    {
        // Casting through void* turns GetProcAddress's result into the wanted pointer type. A
        // missing export gives null.
        return reinterpret_cast<Function> (reinterpret_cast<void*> (GetProcAddress (handle, name)));
    }
} // namespace

Vst3Module::Vst3Module (const std::wstring& path)
    : handle (LoadLibraryW (path.c_str()))
{
    if (handle == nullptr)
        return;

    if (auto initDll = findEntryPoint<EntryPoint> (handle, "InitDll"))
        initialised = initDll();

    if (auto getPluginFactory = findEntryPoint<FactoryEntryPoint> (handle, "GetPluginFactory"))
        factory = getPluginFactory();
}

Vst3Module::~Vst3Module()
{
    if (factory != nullptr)
        factory->release();

    if (handle == nullptr)
        return;

    if (auto exitDll = findEntryPoint<EntryPoint> (handle, "ExitDll"))
        exitDll();

    FreeLibrary (handle);
}

std::wstring Vst3Module::pathFromEnvironment()
{
    const wchar_t* value = _wgetenv (L"QEL_VST3_MODULE");
    std::wstring path = value != nullptr ? value : L"";

    // For example, /tmp/a.vst3 becomes Z:\tmp\a.vst3 once the loop below turns the slashes.
    if (! path.empty() && path.front() == L'/')
        path = L"Z:" + path;

    for (auto& c : path)
        if (c == L'/')
            c = L'\\';

    return path;
}
