#pragma once

#include "NanHidingValueQueue.h"

#include <array>

// A host's parameter changes for one block as the framework is shown them: each queue through a
// NanHidingValueQueue. The views are made once, with the component, so that the audio thread
// allocates nothing.
class NanHidingParameterChanges : public Steinberg::Vst::IParameterChanges
{
public:
    // Views for this many queues, far more than the parameters (a host sends one queue per parameter).
    static constexpr Steinberg::int32 numViews = 64;

    // This object showing hostChanges, or null if there are none.
    Steinberg::Vst::IParameterChanges* show (Steinberg::Vst::IParameterChanges* hostChanges) noexcept;

    Steinberg::int32 PLUGIN_API getParameterCount() override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
                                                                   Steinberg::int32& index) override;

    // A member of the component, which outlives every block it is handed out for.
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    Steinberg::Vst::IParameterChanges* changes = nullptr;
    std::array<NanHidingValueQueue, numViews> views;
};
