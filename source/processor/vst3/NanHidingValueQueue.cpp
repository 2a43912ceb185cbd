/*
 * Presents a host's parameter queue with its NaN points and unreadable points left out, and
 * numbers the remaining points from zero. Every call walks the host's queue from its first point,
 * so nothing is stored between calls and the view follows whatever queue show last set. Adding a
 * point is always refused.
 */
#include "NanHidingValueQueue.h"

#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

ParamID PLUGIN_API NanHidingValueQueue::getParameterId()
{
    return queue != nullptr ? queue->getParameterId() : kNoParamId;
}

int32 PLUGIN_API NanHidingValueQueue::getPointCount()
{
    if (queue == nullptr)
        return 0;

    int32 count = 0;
    int32 offset = 0;
    ParamValue value = 0.0;

    // The test here is the same as soundPoint's, so this count matches the indexes it answers:
    // host points 0.2, NaN, 0.7 count 2.
    for (int32 index = 0; index < queue->getPointCount(); ++index)
        if (queue->getPoint (index, offset, value) == kResultOk && ! std::isnan (value))
            ++count;

    return count;
}

tresult PLUGIN_API NanHidingValueQueue::getPoint (int32 index, int32& sampleOffset, ParamValue& value)
{
    return soundPoint (index, sampleOffset, value) ? kResultOk : kInvalidArgument;
}

bool NanHidingValueQueue::soundPoint (int32 index, int32& sampleOffset, ParamValue& value) const
{
    if (queue == nullptr || index < 0)
        return false;

    int32 offset = 0;
    ParamValue pointValue = 0.0;

    for (int32 hostIndex = 0, sound = 0; hostIndex < queue->getPointCount(); ++hostIndex)
    {
        if (queue->getPoint (hostIndex, offset, pointValue) != kResultOk || std::isnan (pointValue))
            continue;

        // The comparison happens before the increment, so with those points index 1 reaches the
        // host's third point, 0.7.
        if (sound++ == index)
        {
            sampleOffset = offset;
            value = pointValue;
            return true;
        }
    }

    return false;
}

// The host's changes are the host's: the plug-in adds nothing to them.
tresult PLUGIN_API NanHidingValueQueue::addPoint (int32, ParamValue, int32& index)
{
    index = -1;
    return kResultFalse;
}

IMPLEMENT_QUERYINTERFACE (NanHidingValueQueue, IParamValueQueue, IParamValueQueue::iid)
