#include "NanHidingParameterChanges.h"

#include <algorithm>

using namespace Steinberg;
using namespace Steinberg::Vst;

IParameterChanges* NanHidingParameterChanges::show (IParameterChanges* hostChanges) noexcept
{
    changes = hostChanges;
    return hostChanges != nullptr ? this : nullptr;
}

int32 PLUGIN_API NanHidingParameterChanges::getParameterCount()
{
    return changes != nullptr ? changes->getParameterCount() : 0;
}

IParamValueQueue* PLUGIN_API NanHidingParameterChanges::getParameterData (int32 index)
{
    auto* hostQueue = changes != nullptr && index >= 0 ? changes->getParameterData (index) : nullptr;

    if (hostQueue == nullptr)
        return nullptr;

    // Past the views, the last one shows each further queue in turn. The framework reads every queue
    // before it asks for the next, so it is served as by views of their own; whichever queue a view
    // shows, it shows no NaN.
    auto& view = views[(size_t) std::min (index, numViews - 1)];
    view.show (hostQueue);
    return &view;
}

// The host's changes are the host's: the plug-in adds nothing to them.
IParamValueQueue* PLUGIN_API NanHidingParameterChanges::addParameterData (const ParamID&, int32& index)
{
    index = -1;
    return nullptr;
}

IMPLEMENT_QUERYINTERFACE (NanHidingParameterChanges, IParameterChanges, IParameterChanges::iid)
