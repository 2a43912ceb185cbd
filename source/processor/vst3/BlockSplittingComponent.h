#pragma once

#include "NanHidingParameterChanges.h"
#include "Vst3Sdk.h"

#include "processor/HostBlockPieces.h"

#include <array>
#include <atomic>

// Stands in front of the framework's audio component and hands it no block larger than it was set
// up for. The framework's VST3 client copies every block into buffers of the size that
// setupProcessing announced, without checking, so a host that sends a larger block (or announces
// none) would have it write past those buffers. Such a block is processed in pieces of the
// announced size instead, and the processor is told which pieces continue one host block, so that
// its ramps step once per host block.
//
// It also refuses the blocks that the framework cannot take safely (a negative count, another sample
// size than the set-up accepted, a block after a layout change before the next activation), and
// shows the framework a block's parameter changes without their NaN points.
//
// To a host this object is the component: it answers every interface that the framework's component
// answers, each passed through to the framework's, so that whatever interface a host holds, asking
// it for another leads back here and never to the framework's unprotected process. The one
// exception is the framework's private link from its controller to its processor, which is handed
// on as it is: it is no view of the component and answers no interface.
class BlockSplittingComponent :
    public Steinberg::Vst::IComponent,
    public Steinberg::Vst::IAudioProcessor,
    public Steinberg::Vst::IUnitInfo,
    public Steinberg::Vst::IConnectionPoint,
    public Steinberg::Vst::IProcessContextRequirements
{
public:
    // If *obj, which the framework's factory made for queriedIid, is an audio component, replaces
    // it by one of these in front of it, or by null with kNoInterface if this one does not answer
    // queriedIid; otherwise leaves it alone. pieces belongs to the processor that the framework made
    // for it (null if none was noted: each piece then steps the ramps).
    static Steinberg::tresult wrapIfAudioComponent (Steinberg::FIDString queriedIid, void** obj,
                                                    HostBlockPieces* pieces);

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

    // IUnitInfo
    Steinberg::int32 PLUGIN_API getUnitCount() override;
    Steinberg::tresult PLUGIN_API getUnitInfo (Steinberg::int32 unitIndex,
                                               Steinberg::Vst::UnitInfo& info) override;
    Steinberg::int32 PLUGIN_API getProgramListCount() override;
    Steinberg::tresult PLUGIN_API getProgramListInfo (Steinberg::int32 listIndex,
                                                      Steinberg::Vst::ProgramListInfo& info) override;
    Steinberg::tresult PLUGIN_API getProgramName (Steinberg::Vst::ProgramListID listId,
                                                  Steinberg::int32 programIndex,
                                                  Steinberg::Vst::String128 name) override;
    Steinberg::tresult PLUGIN_API getProgramInfo (Steinberg::Vst::ProgramListID listId,
                                                  Steinberg::int32 programIndex,
                                                  Steinberg::Vst::CString attributeId,
                                                  Steinberg::Vst::String128 attributeValue) override;
    Steinberg::tresult PLUGIN_API hasProgramPitchNames (Steinberg::Vst::ProgramListID listId,
                                                        Steinberg::int32 programIndex) override;
    Steinberg::tresult PLUGIN_API getProgramPitchName (Steinberg::Vst::ProgramListID listId,
                                                       Steinberg::int32 programIndex,
                                                       Steinberg::int16 midiPitch,
                                                       Steinberg::Vst::String128 name) override;
    Steinberg::Vst::UnitID PLUGIN_API getSelectedUnit() override;
    Steinberg::tresult PLUGIN_API selectUnit (Steinberg::Vst::UnitID unitId) override;
    Steinberg::tresult PLUGIN_API getUnitByBus (Steinberg::Vst::MediaType type,
                                                Steinberg::Vst::BusDirection dir, Steinberg::int32 busIndex,
                                                Steinberg::int32 channel,
                                                Steinberg::Vst::UnitID& unitId) override;
    Steinberg::tresult PLUGIN_API setUnitProgramData (Steinberg::int32 listOrUnitId,
                                                      Steinberg::int32 programIndex,
                                                      Steinberg::IBStream* data) override;

    // IConnectionPoint
    Steinberg::tresult PLUGIN_API connect (Steinberg::Vst::IConnectionPoint* other) override;
    Steinberg::tresult PLUGIN_API disconnect (Steinberg::Vst::IConnectionPoint* other) override;
    Steinberg::tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) override;

    // IProcessContextRequirements
    Steinberg::uint32 PLUGIN_API getProcessContextRequirements() override;

private:
    // The framework's component under each interface that this object passes on; each holds one
    // reference of its own.
    struct FrameworkInterfaces
    {
        Steinberg::Vst::IComponent* component = nullptr;
        Steinberg::Vst::IAudioProcessor* processor = nullptr;
        Steinberg::Vst::IUnitInfo* units = nullptr;
        Steinberg::Vst::IConnectionPoint* connection = nullptr;
        Steinberg::Vst::IProcessContextRequirements* contextRequirements = nullptr;
    };

    BlockSplittingComponent (const FrameworkInterfaces& frameworkInterfaces, HostBlockPieces* pieces);
    virtual ~BlockSplittingComponent();

    static FrameworkInterfaces queryFrameworkInterfaces (Steinberg::FUnknown& made);
    static void releaseAll (FrameworkInterfaces& interfaces);
    template <typename Interface>
    Steinberg::tresult answerAs (Interface* frameworkInterface, void** obj);

    bool canSplit (const Steinberg::Vst::ProcessData& data) const;
    void continueHostBlock (bool continuing) noexcept;
    Steinberg::tresult processInPieces (Steinberg::Vst::ProcessData& data, Steinberg::int32 pieceSize);
    static Steinberg::Vst::AudioBusBuffers*
        piecesOf (Steinberg::Vst::AudioBusBuffers* buses, Steinberg::int32 numBuses, Steinberg::int32 offset,
                  bool doublePrecision, Steinberg::Vst::AudioBusBuffers* pieces,
                  Steinberg::Vst::Sample32**& pointers32, Steinberg::Vst::Sample64**& pointers64);

    FrameworkInterfaces framework;
    HostBlockPieces* const hostBlockPieces;
    std::atomic<Steinberg::int32> preparedBlockSize { fallbackBlockSize };
    std::atomic<Steinberg::int32> acceptedSampleSize { Steinberg::Vst::kSample32 };
    std::atomic<bool> awaitingActivation { false };
    bool active = false;
    NanHidingParameterChanges parameterChanges;

    // Room for one piece's bus lists, kept here so that the audio thread allocates nothing.
    std::array<Steinberg::Vst::AudioBusBuffers, maxBuses> inputPieces {}, outputPieces {};
    std::array<Steinberg::Vst::Sample32*, 2 * maxChannels> channelPointers32 {};
    std::array<Steinberg::Vst::Sample64*, 2 * maxChannels> channelPointers64 {};

    BlockSplittingComponent (const BlockSplittingComponent&) = delete;
    BlockSplittingComponent& operator= (const BlockSplittingComponent&) = delete;
};
