#pragma once

#include <pluginterfaces/vst/ivstparameterchanges.h>

// The changes of one parameter within a block: here a single new value at the block's start.
class ParameterValueQueue : public Steinberg::Vst::IParamValueQueue
{
public:
    ParameterValueQueue (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalisedValue);

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    Steinberg::int32 PLUGIN_API getPointCount() override { return 1; }
    Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                            Steinberg::Vst::ParamValue& value) override;
    Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32, Steinberg::Vst::ParamValue,
                                            Steinberg::int32&) override;

    // Owned by the ParameterChanges that holds it.
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    Steinberg::Vst::ParamID id;
    Steinberg::Vst::ParamValue value;
};
