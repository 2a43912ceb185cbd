#include "BlockSplittingComponent.h"

#include "HostStateReader.h"
#include "processor/state/FrameworkStateTrailer.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
    // The framework's private interface through which its controller finds its processor (its
    // JuceAudioProcessor, built from the plug-in's codes like the class IDs).
    const TUID frameworkProcessorLinkIid =
        INLINE_UID (0x0101ABAB, 0xABCDEF01, JucePlugin_ManufacturerCode, JucePlugin_PluginCode);

    // The piece's channel pointers: the block's own, moved on by offset samples.
    template <typename Sample>
    Sample** offsetChannels (Sample** channels, int32 numChannels, int32 offset, Sample**& storage)
    {
        auto** moved = storage;

        for (int32 channel = 0; channel < numChannels; ++channel)
            moved[channel] = channels[channel] == nullptr ? nullptr : channels[channel] + offset;

        storage += numChannels;
        return moved;
    }
} // namespace

tresult BlockSplittingComponent::wrapIfAudioComponent (FIDString queriedIid, void** obj,
                                                       HostBlockPieces* pieces)
{
    if (obj == nullptr || *obj == nullptr)
        return kResultOk;

    auto* made = static_cast<FUnknown*> (*obj);
    auto interfaces = queryFrameworkInterfaces (*made);

    if (interfaces.component == nullptr || interfaces.processor == nullptr)
    {
        releaseAll (interfaces);
        return kResultOk;
    }

    // An interface that only the framework's component answers is refused: handing it out would let
    // the host past the splitter.
    auto* wrapper = new BlockSplittingComponent (interfaces, pieces);
    const auto result = wrapper->queryInterface (queriedIid, obj);
    wrapper->release();
    made->release();
    return result;
}

BlockSplittingComponent::FrameworkInterfaces
    BlockSplittingComponent::queryFrameworkInterfaces (FUnknown& made)
{
    const auto query = [&made] (const TUID iid, auto*& result) {
        void* answer = nullptr;

        if (made.queryInterface (iid, &answer) == kResultOk)
            result = static_cast<std::remove_reference_t<decltype (result)>> (answer);
    };

    FrameworkInterfaces interfaces;
    query (IComponent::iid, interfaces.component);
    query (IAudioProcessor::iid, interfaces.processor);
    query (IUnitInfo::iid, interfaces.units);
    query (IConnectionPoint::iid, interfaces.connection);
    query (IProcessContextRequirements::iid, interfaces.contextRequirements);
    return interfaces;
}

void BlockSplittingComponent::releaseAll (FrameworkInterfaces& interfaces)
{
    for (FUnknown* held :
         std::initializer_list<FUnknown*> { interfaces.component, interfaces.processor, interfaces.units,
                                            interfaces.connection, interfaces.contextRequirements })
        if (held != nullptr)
            held->release();

    interfaces = {};
}

BlockSplittingComponent::BlockSplittingComponent (const FrameworkInterfaces& frameworkInterfaces,
                                                  HostBlockPieces* pieces)
    : framework (frameworkInterfaces)
    , hostBlockPieces (pieces)
{
    FUNKNOWN_CTOR
}

BlockSplittingComponent::~BlockSplittingComponent()
{
    releaseAll (framework);
}

template <typename Interface>
tresult BlockSplittingComponent::answerAs (Interface* frameworkInterface, void** obj)
{
    // An interface that the framework's component lacks is not claimed here either.
    if (frameworkInterface == nullptr)
    {
        *obj = nullptr;
        return kNoInterface;
    }

    addRef();
    *obj = static_cast<Interface*> (this);
    return kResultOk;
}

tresult PLUGIN_API BlockSplittingComponent::queryInterface (const TUID queriedIid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;

    for (const auto* own : { &FUnknown::iid, &IPluginBase::iid, &IComponent::iid })
        if (FUnknownPrivate::iidEqual (queriedIid, *own))
            return answerAs (framework.component, obj);

    if (FUnknownPrivate::iidEqual (queriedIid, IAudioProcessor::iid))
        return answerAs (framework.processor, obj);

    if (FUnknownPrivate::iidEqual (queriedIid, IUnitInfo::iid))
        return answerAs (framework.units, obj);

    if (FUnknownPrivate::iidEqual (queriedIid, IConnectionPoint::iid))
        return answerAs (framework.connection, obj);

    if (FUnknownPrivate::iidEqual (queriedIid, IProcessContextRequirements::iid))
        return answerAs (framework.contextRequirements, obj);

    // The framework's controller reaches its processor through this when it is connected to us.
    if (FUnknownPrivate::iidEqual (queriedIid, frameworkProcessorLinkIid))
        return framework.component->queryInterface (queriedIid, obj);

    // Anything else the framework's component may answer would lead back to it, not to us.
    *obj = nullptr;
    return kNoInterface;
}

QEL_IMPLEMENT_REFCOUNT (BlockSplittingComponent)

tresult PLUGIN_API BlockSplittingComponent::initialize (FUnknown* context)
{
    return framework.component->initialize (context);
}

tresult PLUGIN_API BlockSplittingComponent::terminate()
{
    return framework.component->terminate();
}

tresult PLUGIN_API BlockSplittingComponent::getControllerClassId (TUID classId)
{
    return framework.component->getControllerClassId (classId);
}

tresult PLUGIN_API BlockSplittingComponent::setIoMode (IoMode mode)
{
    return framework.component->setIoMode (mode);
}

int32 PLUGIN_API BlockSplittingComponent::getBusCount (MediaType type, BusDirection dir)
{
    return framework.component->getBusCount (type, dir);
}

tresult PLUGIN_API BlockSplittingComponent::getBusInfo (MediaType type, BusDirection dir, int32 index,
                                                        BusInfo& bus)
{
    return framework.component->getBusInfo (type, dir, index, bus);
}

tresult PLUGIN_API BlockSplittingComponent::getRoutingInfo (RoutingInfo& inInfo, RoutingInfo& outInfo)
{
    return framework.component->getRoutingInfo (inInfo, outInfo);
}

tresult PLUGIN_API BlockSplittingComponent::activateBus (MediaType type, BusDirection dir, int32 index,
                                                         TBool state)
{
    return framework.component->activateBus (type, dir, index, state);
}

tresult PLUGIN_API BlockSplittingComponent::setActive (TBool state)
{
    const auto result = framework.component->setActive (state);

    if (result == kResultOk)
    {
        active = state != 0;

        // Activating prepares the framework for the buses as they are now.
        if (active)
            awaitingActivation = false;
    }

    return result;
}

tresult PLUGIN_API BlockSplittingComponent::setState (IBStream* state)
{
    if (state == nullptr)
        return kInvalidArgument;

    // Like the framework, a state that cannot be read from its start, or is empty, is refused; so is
    // one far larger than any real state.
    std::vector<uint8_t> bytes;

    if (! HostStateReader::readAll (*state, bytes) || bytes.empty())
        return kResultFalse;

    // The framework reads its own trailer at the end of the state without checks: it is handed one
    // that it reads safely, through the SDK's stream over memory, which the framework reads in pieces.
    auto sound = FrameworkStateTrailer::forFramework (std::move (bytes));
    const auto stream = owned (new MemoryStream (sound.data(), static_cast<TSize> (sound.size())));
    return framework.component->setState (stream);
}

tresult PLUGIN_API BlockSplittingComponent::getState (IBStream* state)
{
    return framework.component->getState (state);
}

tresult PLUGIN_API BlockSplittingComponent::setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
                                                                SpeakerArrangement* outputs, int32 numOuts)
{
    const auto result = framework.processor->setBusArrangements (inputs, numIns, outputs, numOuts);

    // The framework takes a layout only while inactive, and then may take one even when it answers
    // kResultFalse (the nearest it supports). It makes room for the channels only when activated, so
    // until then no block can be processed.
    if (! active)
        awaitingActivation = true;

    return result;
}

tresult PLUGIN_API BlockSplittingComponent::getBusArrangement (BusDirection dir, int32 index,
                                                               SpeakerArrangement& arr)
{
    return framework.processor->getBusArrangement (dir, index, arr);
}

tresult PLUGIN_API BlockSplittingComponent::canProcessSampleSize (int32 symbolicSampleSize)
{
    return framework.processor->canProcessSampleSize (symbolicSampleSize);
}

uint32 PLUGIN_API BlockSplittingComponent::getLatencySamples()
{
    return framework.processor->getLatencySamples();
}

tresult PLUGIN_API BlockSplittingComponent::setupProcessing (ProcessSetup& setup)
{
    // The framework sizes its buffers by the announced block size; it must be a real one.
    auto announced = setup;

    if (announced.maxSamplesPerBlock <= 0)
        announced.maxSamplesPerBlock = fallbackBlockSize;

    const auto result = framework.processor->setupProcessing (announced);

    if (result == kResultOk)
    {
        preparedBlockSize = announced.maxSamplesPerBlock;
        acceptedSampleSize = announced.symbolicSampleSize;
    }

    return result;
}

tresult PLUGIN_API BlockSplittingComponent::setProcessing (TBool state)
{
    return framework.processor->setProcessing (state);
}

tresult PLUGIN_API BlockSplittingComponent::process (ProcessData& data)
{
    // The framework would copy a negative count of samples as a huge one.
    if (data.numSamples < 0)
        return kInvalidArgument;

    // The framework reads the samples as the size it was set up for, and pieces are cut by the label.
    if (data.symbolicSampleSize != acceptedSampleSize.load (std::memory_order_relaxed))
        return kInvalidArgument;

    // The block is sound, but the component is not ready for it: the host has yet to activate it.
    if (awaitingActivation.load (std::memory_order_relaxed))
        return kNotInitialized;

    auto block = data;
    block.inputParameterChanges = parameterChanges.show (data.inputParameterChanges);
    const auto pieceSize = preparedBlockSize.load (std::memory_order_relaxed);

    if (block.numSamples <= pieceSize)
        return framework.processor->process (block);

    // A block that cannot be split would overrun the framework's buffers: it is left untouched.
    if (! canSplit (block))
        return kInvalidArgument;

    return processInPieces (block, pieceSize);
}

uint32 PLUGIN_API BlockSplittingComponent::getTailSamples()
{
    return framework.processor->getTailSamples();
}

int32 PLUGIN_API BlockSplittingComponent::getUnitCount()
{
    return framework.units->getUnitCount();
}

tresult PLUGIN_API BlockSplittingComponent::getUnitInfo (int32 unitIndex, UnitInfo& info)
{
    return framework.units->getUnitInfo (unitIndex, info);
}

int32 PLUGIN_API BlockSplittingComponent::getProgramListCount()
{
    return framework.units->getProgramListCount();
}

tresult PLUGIN_API BlockSplittingComponent::getProgramListInfo (int32 listIndex, ProgramListInfo& info)
{
    return framework.units->getProgramListInfo (listIndex, info);
}

tresult PLUGIN_API BlockSplittingComponent::getProgramName (ProgramListID listId, int32 programIndex,
                                                            String128 name)
{
    return framework.units->getProgramName (listId, programIndex, name);
}

tresult PLUGIN_API BlockSplittingComponent::getProgramInfo (ProgramListID listId, int32 programIndex,
                                                            Vst::CString attributeId,
                                                            String128 attributeValue)
{
    return framework.units->getProgramInfo (listId, programIndex, attributeId, attributeValue);
}

tresult PLUGIN_API BlockSplittingComponent::hasProgramPitchNames (ProgramListID listId, int32 programIndex)
{
    return framework.units->hasProgramPitchNames (listId, programIndex);
}

tresult PLUGIN_API BlockSplittingComponent::getProgramPitchName (ProgramListID listId, int32 programIndex,
                                                                 int16 midiPitch, String128 name)
{
    return framework.units->getProgramPitchName (listId, programIndex, midiPitch, name);
}

UnitID PLUGIN_API BlockSplittingComponent::getSelectedUnit()
{
    return framework.units->getSelectedUnit();
}

tresult PLUGIN_API BlockSplittingComponent::selectUnit (UnitID unitId)
{
    return framework.units->selectUnit (unitId);
}

tresult PLUGIN_API BlockSplittingComponent::getUnitByBus (MediaType type, BusDirection dir, int32 busIndex,
                                                          int32 channel, UnitID& unitId)
{
    return framework.units->getUnitByBus (type, dir, busIndex, channel, unitId);
}

tresult PLUGIN_API BlockSplittingComponent::setUnitProgramData (int32 listOrUnitId, int32 programIndex,
                                                                IBStream* data)
{
    return framework.units->setUnitProgramData (listOrUnitId, programIndex, data);
}

tresult PLUGIN_API BlockSplittingComponent::connect (IConnectionPoint* other)
{
    return framework.connection->connect (other);
}

tresult PLUGIN_API BlockSplittingComponent::disconnect (IConnectionPoint* other)
{
    return framework.connection->disconnect (other);
}

tresult PLUGIN_API BlockSplittingComponent::notify (IMessage* message)
{
    return framework.connection->notify (message);
}

uint32 PLUGIN_API BlockSplittingComponent::getProcessContextRequirements()
{
    return framework.contextRequirements->getProcessContextRequirements();
}

bool BlockSplittingComponent::canSplit (const ProcessData& data) const
{
    if (data.numInputs < 0 || data.numInputs > maxBuses || data.numOutputs < 0 || data.numOutputs > maxBuses)
        return false;

    if ((data.numInputs > 0 && data.inputs == nullptr) || (data.numOutputs > 0 && data.outputs == nullptr))
        return false;

    int64 numChannels = 0;

    for (int32 bus = 0; bus < data.numInputs; ++bus)
        numChannels += std::max (0, data.inputs[bus].numChannels);

    for (int32 bus = 0; bus < data.numOutputs; ++bus)
        numChannels += std::max (0, data.outputs[bus].numChannels);

    return numChannels <= (int64) channelPointers32.size();
}

AudioBusBuffers* BlockSplittingComponent::piecesOf (AudioBusBuffers* buses, int32 numBuses, int32 offset,
                                                    bool doublePrecision, AudioBusBuffers* pieces,
                                                    Sample32**& pointers32, Sample64**& pointers64)
{
    if (buses == nullptr)
        return nullptr;

    for (int32 bus = 0; bus < numBuses; ++bus)
    {
        pieces[bus] = buses[bus];
        const auto numChannels = std::max (0, buses[bus].numChannels);

        // The two lists of channel pointers share their storage: the sample size says which it holds.
        if (doublePrecision && buses[bus].channelBuffers64 != nullptr)
            pieces[bus].channelBuffers64 =
                offsetChannels (buses[bus].channelBuffers64, numChannels, offset, pointers64);
        else if (! doublePrecision && buses[bus].channelBuffers32 != nullptr)
            pieces[bus].channelBuffers32 =
                offsetChannels (buses[bus].channelBuffers32, numChannels, offset, pointers32);
    }

    return pieces;
}

tresult BlockSplittingComponent::processInPieces (ProcessData& data, int32 pieceSize)
{
    const auto doublePrecision = data.symbolicSampleSize == kSample64;
    auto piece = data;
    ProcessContext context {};
    std::array<uint64, maxBuses> silent;
    silent.fill (~uint64 (0));
    tresult result = kResultOk;

    for (int32 offset = 0; offset < data.numSamples && result == kResultOk; offset += pieceSize)
    {
        auto* pointers32 = channelPointers32.data();
        auto* pointers64 = channelPointers64.data();
        piece.numSamples = std::min (pieceSize, data.numSamples - offset);
        piece.inputs = piecesOf (data.inputs, data.numInputs, offset, doublePrecision, inputPieces.data(),
                                 pointers32, pointers64);
        piece.outputs = piecesOf (data.outputs, data.numOutputs, offset, doublePrecision, outputPieces.data(),
                                  pointers32, pointers64);

        // Parameter changes and events go with the first piece. The framework applies the last value
        // of each parameter to the whole of a block, so the later pieces see what an unsplit block would.
        if (offset > 0)
        {
            piece.inputParameterChanges = nullptr;
            piece.inputEvents = nullptr;
        }

        if (data.processContext != nullptr)
        {
            context = *data.processContext;
            context.projectTimeSamples += offset;
            context.continousTimeSamples += offset;
            piece.processContext = &context;
        }

        // From the second piece on, the processor keeps the values it took for the first.
        if (offset == pieceSize)
            continueHostBlock (true);

        result = framework.processor->process (piece);

        for (int32 bus = 0; bus < data.numOutputs; ++bus)
            silent[(size_t) bus] &= outputPieces[(size_t) bus].silenceFlags;
    }

    continueHostBlock (false);

    // A channel is silent only if every piece of it was.
    for (int32 bus = 0; bus < data.numOutputs; ++bus)
        data.outputs[bus].silenceFlags = silent[(size_t) bus];

    return result;
}

void BlockSplittingComponent::continueHostBlock (bool continuing) noexcept
{
    if (hostBlockPieces != nullptr)
        hostBlockPieces->setContinuingHostBlock (continuing);
}
