#pragma once

#include "Vst3Sdk.h"

#include <array>
#include <atomic>

// Stands in front of the framework's audio component and hands it no block larger than it was set
// up for. The framework's VST3 client copies every block into buffers of the size that
// setupProcessing announced, without checking, so a host that sends a larger block (or announces
// none) would have it write past those buffers. Such a block is processed in pieces of the
// announced size instead. Everything else is passed through unchanged; interfaces other than the
// component and the audio processor are the framework's own objects.
class BlockSplittingComponent : public Steinberg::Vst::IComponent, public Steinberg::Vst::IAudioProcessor
{
public:
    // If *obj, which the framework's factory made for queriedIid, is an audio component, replaces
    // it by one of these in front of it; otherwise leaves it alone.
    static void wrapIfAudioComponent (Steinberg::FIDString queriedIid, void** obj);

    // The framework's own default, used for a host that announces no positive block size.
    static constexpr Steinberg::int32 fallbackBlockSize = 1024;

    // Bounds of the bus and channel lists that can be split.
    static constexpr int maxBuses = 16;
    static constexpr int maxChannels = 128;

    // The SDK's own reference counting, starting at one for the creator.
    DECLARE_FUNKNOWN_METHODS

    // IPluginBase
    Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API terminate() override;

    // IComponent
    Steinberg::tresult PLUGIN_API getControllerClassId (Steinberg::TUID classId) override;
    Steinberg::tresult PLUGIN_API setIoMode (Steinberg::Vst::IoMode mode) override;
    Steinberg::int32 PLUGIN_API getBusCount (Steinberg::Vst::MediaType type,
                                             Steinberg::Vst::BusDirection dir) override;
    Steinberg::tresult PLUGIN_API getBusInfo (Steinberg::Vst::MediaType type,
                                              Steinberg::Vst::BusDirection dir, Steinberg::int32 index,
                                              Steinberg::Vst::BusInfo& bus) override;
    Steinberg::tresult PLUGIN_API getRoutingInfo (Steinberg::Vst::RoutingInfo& inInfo,
                                                  Steinberg::Vst::RoutingInfo& outInfo) override;
    Steinberg::tresult PLUGIN_API activateBus (Steinberg::Vst::MediaType type,
                                               Steinberg::Vst::BusDirection dir, Steinberg::int32 index,
                                               Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API setActive (Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API setState (Steinberg::IBStream* state) override;
    Steinberg::tresult PLUGIN_API getState (Steinberg::IBStream* state) override;

    // IAudioProcessor
    Steinberg::tresult PLUGIN_API setBusArrangements (Steinberg::Vst::SpeakerArrangement* inputs,
                                                      Steinberg::int32 numIns,
                                                      Steinberg::Vst::SpeakerArrangement* outputs,
                                                      Steinberg::int32 numOuts) override;
    Steinberg::tresult PLUGIN_API getBusArrangement (Steinberg::Vst::BusDirection dir, Steinberg::int32 index,
                                                     Steinberg::Vst::SpeakerArrangement& arr) override;
    Steinberg::tresult PLUGIN_API canProcessSampleSize (Steinberg::int32 symbolicSampleSize) override;
    Steinberg::uint32 PLUGIN_API getLatencySamples() override;
    Steinberg::tresult PLUGIN_API setupProcessing (Steinberg::Vst::ProcessSetup& setup) override;
    Steinberg::tresult PLUGIN_API setProcessing (Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API process (Steinberg::Vst::ProcessData& data) override;
    Steinberg::uint32 PLUGIN_API getTailSamples() override;

private:
    // Takes over the caller's reference to each of the framework's interfaces.
    BlockSplittingComponent (Steinberg::Vst::IComponent* component,
                             Steinberg::Vst::IAudioProcessor* processor);
    virtual ~BlockSplittingComponent();

    bool canSplit (const Steinberg::Vst::ProcessData& data) const;
    Steinberg::tresult processInPieces (Steinberg::Vst::ProcessData& data, Steinberg::int32 pieceSize);
    static Steinberg::Vst::AudioBusBuffers*
    piecesOf (Steinberg::Vst::AudioBusBuffers* buses, Steinberg::int32 numBuses, Steinberg::int32 offset,
              bool doublePrecision, Steinberg::Vst::AudioBusBuffers* pieces,
              Steinberg::Vst::Sample32**& pointers32, Steinberg::Vst::Sample64**& pointers64);

    Steinberg::Vst::IComponent* component;
    Steinberg::Vst::IAudioProcessor* processor;
    std::atomic<Steinberg::int32> preparedBlockSize{ fallbackBlockSize };

    // Room for one piece's bus lists, kept here so that the audio thread allocates nothing.
    std::array<Steinberg::Vst::AudioBusBuffers, maxBuses> inputPieces{}, outputPieces{};
    std::array<Steinberg::Vst::Sample32*, 2 * maxChannels> channelPointers32{};
    std::array<Steinberg::Vst::Sample64*, 2 * maxChannels> channelPointers64{};

    BlockSplittingComponent (const BlockSplittingComponent&) = delete;
    BlockSplittingComponent& operator= (const BlockSplittingComponent&) = delete;
};
