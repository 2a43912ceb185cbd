#pragma once

#include "ParameterValueQueue.h"

#include <deque>

// The parameter changes that the host sends with one block.
class ParameterChanges : public Steinberg::Vst::IParameterChanges
{
public:
    void set (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalisedValue);
    void clear() { queues.clear(); }

    Steinberg::int32 PLUGIN_API getParameterCount() override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID&,
                                                                   Steinberg::int32& index) override;

    // Owned by the host's plug-in instance.
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    // A deque keeps the queues where they are while more are added.
    std::deque<ParameterValueQueue> queues;
};
