/*
 * Reports one parameter's change for a block as a single point at sample offset zero, carrying the
 * value given at construction.
 */
#include "ParameterValueQueue.h"

using namespace Steinberg;

ParameterValueQueue::ParameterValueQueue (Vst::ParamID parameterId, Vst::ParamValue normalisedValue)
    : id (parameterId)
    , value (normalisedValue)
{
}

tresult PLUGIN_API ParameterValueQueue::getPoint (int32 index, int32& sampleOffset,
                                                  Vst::ParamValue& pointValue)
{
    // Only point 0 exists, matching the count of one; any other index is refused and leaves the
    // outputs untouched.
    if (index != 0)
        return kInvalidArgument;

    sampleOffset = 0;
    pointValue = value;
    return kResultOk;
}

tresult PLUGIN_API ParameterValueQueue::addPoint (int32, Vst::ParamValue, int32&)
{
    // The queue is read-only to the plug-in.
    return kNotImplemented;
}

IMPLEMENT_QUERYINTERFACE (ParameterValueQueue, Vst::IParamValueQueue, Vst::IParamValueQueue::iid)
