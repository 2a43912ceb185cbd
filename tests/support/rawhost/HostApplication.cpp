/*
 * Answers the plug-in's questions about its host. One shared object gives a name, refuses to
 * create host objects, accepts every edit and restart, and hands out both of its interfaces on
 * query.
 */
#include "HostApplication.h"

#include <pluginterfaces/base/funknown.h>

using namespace Steinberg;

HostApplication& HostApplication::instance()
{
    // Built on the first call and kept until the program ends, which is why addRef and release can
    // return a fixed count.
    static HostApplication host;
    return host;
}

tresult PLUGIN_API HostApplication::getName (Vst::String128 name)
{
    const char16_t hostName[] = u"QEL test host";
    // The loop runs over the array's full length, so the terminating zero is copied too.
    for (size_t i = 0; i < sizeof (hostName) / sizeof (hostName[0]); ++i)
        name[i] = static_cast<Vst::TChar> (hostName[i]);

    return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance (TUID, TUID, void** obj)
{
    *obj = nullptr;
    return kNotImplemented;
}

tresult PLUGIN_API HostApplication::beginEdit (Vst::ParamID)
{
    return kResultOk;
}

tresult PLUGIN_API HostApplication::performEdit (Vst::ParamID, Vst::ParamValue)
{
    return kResultOk;
}

tresult PLUGIN_API HostApplication::endEdit (Vst::ParamID)
{
    return kResultOk;
}

tresult PLUGIN_API HostApplication::restartComponent (int32)
{
    return kResultOk;
}

tresult PLUGIN_API HostApplication::queryInterface (const TUID iid, void** obj)
{
    // A query for FUnknown gets the IHostApplication base. The component handler half is found
    // only through its own interface ID.
    QUERY_INTERFACE (iid, obj, FUnknown::iid, Vst::IHostApplication)
    QUERY_INTERFACE (iid, obj, Vst::IHostApplication::iid, Vst::IHostApplication)
    QUERY_INTERFACE (iid, obj, Vst::IComponentHandler::iid, Vst::IComponentHandler)
    *obj = nullptr;
    return kNoInterface;
}
