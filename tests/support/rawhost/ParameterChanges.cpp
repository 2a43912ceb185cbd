/*
 * Holds the block's changes as one single-point queue per set call. The plug-in reads them by
 * index through getParameterData.
 */
#include "ParameterChanges.h"

using namespace Steinberg;

void ParameterChanges::set (Vst::ParamID id, Vst::ParamValue normalisedValue)
{
    // Setting the same ID twice adds a second queue rather than replacing the first.
    queues.emplace_back (id, normalisedValue);
}

int32 PLUGIN_API ParameterChanges::getParameterCount()
{
    return static_cast<int32> (queues.size());
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
    if (index < 0 || index >= getParameterCount())
        return nullptr;

    return &queues[static_cast<size_t> (index)];
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const Vst::ParamID&, int32& index)
{
    // The plug-in cannot add its own changes to this list: an index of -1 and a null queue tell it
    // none was made.
    index = -1;
    return nullptr;
}

IMPLEMENT_QUERYINTERFACE (ParameterChanges, Vst::IParameterChanges, Vst::IParameterChanges::iid)
