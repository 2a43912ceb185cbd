/*
 * Serves as a one-point parameter queue a test host hands to the plug-in: it reports a single
 * value at sample offset 0 and refuses new points.
 */
#include "ParameterValueQueue.h"

#include "OwnInterface.h"

using namespace Steinberg;

ParameterValueQueue::ParameterValueQueue (Vst::ParamID parameterId, Vst::ParamValue normalisedValue)
    : id (parameterId)
    , value (normalisedValue)
{
}

tresult PLUGIN_API ParameterValueQueue::getPoint (int32 index, int32& sampleOffset,
                                                  Vst::ParamValue& pointValue)
{
    // Only point 0 exists. Any other index, negatives included, is rejected.
    if (index != 0)
        return kInvalidArgument;

    sampleOffset = 0;
    pointValue = value;
    return kResultOk;
}

tresult PLUGIN_API ParameterValueQueue::addPoint (int32, Vst::ParamValue, int32&)
{
    return kNotImplemented;
}

tresult PLUGIN_API ParameterValueQueue::queryInterface (const TUID iid, void** obj)
{
    return queryOwnInterface<Vst::IParamValueQueue> (this, iid, Vst::IParamValueQueue_iid, obj);
}
