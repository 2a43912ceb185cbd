#pragma once

#include "Vst3Sdk.h"

// One of a host's parameter queues as the framework is shown it: without its NaN points. The
// framework applies the last point of each queue to the processor's parameter, and a NaN there
// would reach the audio and the saved state; with the NaN points hidden, the last sound point is
// the one that counts. Infinities and values past 0..1 pass: the parameters clamp them.
//
// Reads the host's queue afresh on every call and holds nothing of it, so that it needs no memory
// of its own on the audio thread.
class NanHidingValueQueue : public Steinberg::Vst::IParamValueQueue
{
public:
    void show (Steinberg::Vst::IParamValueQueue* hostQueue) noexcept { queue = hostQueue; }

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override;
    Steinberg::int32 PLUGIN_API getPointCount() override;
    Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                            Steinberg::Vst::ParamValue& value) override;
    Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                            Steinberg::int32& index) override;

    // A member of the object that shows it, which outlives every block it is handed out for.
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    // Finds the host's point that is the given one among the sound points; false if there is none.
    bool soundPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
                     Steinberg::Vst::ParamValue& value) const;

    Steinberg::Vst::IParamValueQueue* queue = nullptr;
};
