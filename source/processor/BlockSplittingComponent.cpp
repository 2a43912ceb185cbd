/*
 * Wraps the framework's VST3 audio component so that no process call carries more samples than
 * setupProcessing prepared it for. wrapIfAudioComponent swaps the factory's object for a wrapper
 * that holds references to that object's IComponent and IAudioProcessor. Most calls are forwarded
 * unchanged. setupProcessing records the block size actually given to the framework, and process
 * splits any larger block into pieces of that size. Each piece gets offset channel pointers and
 * timeline positions, and the silence flags of all pieces are merged. Bus and pointer lists come
 * from fixed arrays in the object, so splitting allocates nothing.
 */
#include "BlockSplittingComponent.h"

#include <algorithm>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
    // The piece's channel pointers: the block's own, moved on by offset samples.
    template <typename Sample>
    Sample** offsetChannels (Sample** channels, int32 numChannels, int32 offset, Sample**& storage)
    {
        // The piece's list begins at the current storage slot, and storage then moves past
        // numChannels entries for the next bus: a stereo bus takes slots 0 and 1, and the next bus
        // starts at slot 2.
        auto** moved = storage;

        // A null channel stays null rather than becoming an offset from null.
        for (int32 channel = 0; channel < numChannels; ++channel)
            moved[channel] = channels[channel] == nullptr ? nullptr : channels[channel] + offset;

        storage += numChannels;
        return moved;
    }
} // namespace

void BlockSplittingComponent::wrapIfAudioComponent (FIDString queriedIid, void** obj)
{
    if (obj == nullptr || *obj == nullptr)
        return;

    auto* made = static_cast<FUnknown*> (*obj);
    void* componentInterface = nullptr;
    void* processorInterface = nullptr;

    // Each successful queryInterface adds a reference. Every reference gained here is either
    // handed to the wrapper or released before returning.
    if (made->queryInterface (IComponent::iid, &componentInterface) != kResultOk ||
        componentInterface == nullptr)
        return;

    if (made->queryInterface (IAudioProcessor::iid, &processorInterface) != kResultOk ||
        processorInterface == nullptr)
    {
        // No wrapper will own the component reference, so it is given back.
        static_cast<IComponent*> (componentInterface)->release();
        return;
    }

    // The wrapper takes over both references, and its own count starts at one for this function.
    auto* wrapper = new BlockSplittingComponent (static_cast<IComponent*> (componentInterface),
                                                 static_cast<IAudioProcessor*> (processorInterface));
    void* answer = nullptr;

    // Asking the wrapper for the iid the factory was asked for gives the host a reference of the
    // expected interface. Only then is the factory's reference to made dropped, since the wrapper
    // holds its own.
    if (wrapper->queryInterface (queriedIid, &answer) == kResultOk && answer != nullptr)
    {
        made->release();
        *obj = answer;
    }

    // Drops the creator's reference. If the query failed, this is the last one: the destructor
    // releases both interfaces and *obj is left as made.
    wrapper->release();
}

BlockSplittingComponent::BlockSplittingComponent (IComponent* frameworkComponent,
                                                  IAudioProcessor* frameworkProcessor)
    : component (frameworkComponent)
    , processor (frameworkProcessor)
{
    FUNKNOWN_CTOR
}

BlockSplittingComponent::~BlockSplittingComponent()
{
    // Gives back the references taken over in wrapIfAudioComponent.
    processor->release();
    component->release();
}

tresult PLUGIN_API BlockSplittingComponent::queryInterface (const TUID queriedIid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;

    // IComponent derives from IPluginBase and FUnknown, so all three resolve to the wrapper
    // itself. Otherwise a host asking for one of them would reach the framework's object and
    // bypass the splitting.
    for (const auto* own : { &FUnknown::iid, &IPluginBase::iid, &IComponent::iid })
    {
        if (FUnknownPrivate::iidEqual (queriedIid, *own))
        {
            addRef();
            *obj = static_cast<IComponent*> (this);
            return kResultOk;
        }
    }

    if (FUnknownPrivate::iidEqual (queriedIid, IAudioProcessor::iid))
    {
        addRef();
        *obj = static_cast<IAudioProcessor*> (this);
        return kResultOk;
    }

    // Any other interface is answered by the framework's object itself, so calls through it do not
    // pass the wrapper.
    return component->queryInterface (queriedIid, obj);
}

IMPLEMENT_REFCOUNT (BlockSplittingComponent)

tresult PLUGIN_API BlockSplittingComponent::initialize (FUnknown* context)
{
    return component->initialize (context);
}

tresult PLUGIN_API BlockSplittingComponent::terminate()
{
    return component->terminate();
}

tresult PLUGIN_API BlockSplittingComponent::getControllerClassId (TUID classId)
{
    return component->getControllerClassId (classId);
}

tresult PLUGIN_API BlockSplittingComponent::setIoMode (IoMode mode)
{
    return component->setIoMode (mode);
}

int32 PLUGIN_API BlockSplittingComponent::getBusCount (MediaType type, BusDirection dir)
{
    return component->getBusCount (type, dir);
}

tresult PLUGIN_API BlockSplittingComponent::getBusInfo (MediaType type, BusDirection dir, int32 index,
                                                        BusInfo& bus)
{
    return component->getBusInfo (type, dir, index, bus);
}

tresult PLUGIN_API BlockSplittingComponent::getRoutingInfo (RoutingInfo& inInfo, RoutingInfo& outInfo)
{
    return component->getRoutingInfo (inInfo, outInfo);
}

tresult PLUGIN_API BlockSplittingComponent::activateBus (MediaType type, BusDirection dir, int32 index,
                                                         TBool state)
{
    return component->activateBus (type, dir, index, state);
}

tresult PLUGIN_API BlockSplittingComponent::setActive (TBool state)
{
    return component->setActive (state);
}

tresult PLUGIN_API BlockSplittingComponent::setState (IBStream* state)
{
    return component->setState (state);
}

tresult PLUGIN_API BlockSplittingComponent::getState (IBStream* state)
{
    return component->getState (state);
}

tresult PLUGIN_API BlockSplittingComponent::setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
                                                                SpeakerArrangement* outputs, int32 numOuts)
{
    return processor->setBusArrangements (inputs, numIns, outputs, numOuts);
}

tresult PLUGIN_API BlockSplittingComponent::getBusArrangement (BusDirection dir, int32 index,
                                                               SpeakerArrangement& arr)
{
    return processor->getBusArrangement (dir, index, arr);
}

tresult PLUGIN_API BlockSplittingComponent::canProcessSampleSize (int32 symbolicSampleSize)
{
    return processor->canProcessSampleSize (symbolicSampleSize);
}

uint32 PLUGIN_API BlockSplittingComponent::getLatencySamples()
{
    return processor->getLatencySamples();
}

tresult PLUGIN_API BlockSplittingComponent::setupProcessing (ProcessSetup& setup)
{
    // The framework sizes its buffers by the announced block size; it must be a real one.
    auto announced = setup;

    // A host that announces zero or a negative size gets the fallback of 1024.
    if (announced.maxSamplesPerBlock <= 0)
        announced.maxSamplesPerBlock = fallbackBlockSize;

    const auto result = processor->setupProcessing (announced);

    // The prepared size changes only when the framework accepts the setup; after a failure the
    // previous size stays. It is read with relaxed ordering in process.
    if (result == kResultOk)
        preparedBlockSize = announced.maxSamplesPerBlock;

    return result;
}

tresult PLUGIN_API BlockSplittingComponent::setProcessing (TBool state)
{
    return processor->setProcessing (state);
}

tresult PLUGIN_API BlockSplittingComponent::process (ProcessData& data)
{
    const auto pieceSize = preparedBlockSize.load (std::memory_order_relaxed);

    // A block within the prepared size, including an empty one, goes through as it is.
    if (data.numSamples <= pieceSize)
        return processor->process (data);

    // A block that cannot be split would overrun the framework's buffers: it is left untouched.
    if (! canSplit (data))
        return kInvalidArgument;

    return processInPieces (data, pieceSize);
}

uint32 PLUGIN_API BlockSplittingComponent::getTailSamples()
{
    return processor->getTailSamples();
}

bool BlockSplittingComponent::canSplit (const ProcessData& data) const
{
    // Bus counts are bounded by the 16 entries of inputPieces and outputPieces.
    if (data.numInputs < 0 || data.numInputs > maxBuses || data.numOutputs < 0 || data.numOutputs > maxBuses)
        return false;

    if ((data.numInputs > 0 && data.inputs == nullptr) || (data.numOutputs > 0 && data.outputs == nullptr))
        return false;

    int64 numChannels = 0;

    for (int32 bus = 0; bus < data.numInputs; ++bus)
        numChannels += std::max (0, data.inputs[bus].numChannels);

    for (int32 bus = 0; bus < data.numOutputs; ++bus)
        numChannels += std::max (0, data.outputs[bus].numChannels);

    // All buses of one piece share the pointer storage: 4 stereo inputs and 4 stereo outputs use
    // 16 of its 256 slots.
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
        // A negative channel count is treated as zero.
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
    // Only kSample64 selects the 64-bit pointer lists; any other size uses the 32-bit ones.
    const auto doublePrecision = data.symbolicSampleSize == kSample64;
    auto piece = data;
    ProcessContext context{};
    // All bits start set, so the AND below keeps only the channels that every piece reported
    // silent.
    std::array<uint64, maxBuses> silent;
    silent.fill (~uint64 (0));
    tresult result = kResultOk;

    // The loop stops at the first piece that does not return kResultOk. For 2500 samples in pieces
    // of 1024, the pieces start at 0, 1024 and 2048, with 1024, 1024 and 452 samples.
    for (int32 offset = 0; offset < data.numSamples && result == kResultOk; offset += pieceSize)
    {
        // The storage cursors restart for each piece, because every piece rebuilds all of its
        // lists.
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

        // The host's context is copied for each piece rather than changed, and its sample
        // positions are moved on by the piece's offset.
        if (data.processContext != nullptr)
        {
            context = *data.processContext;
            context.projectTimeSamples += offset;
            context.continousTimeSamples += offset;
            piece.processContext = &context;
        }

        // piece.outputs points into outputPieces, so the processor's silence flags land there and
        // are read just below.
        result = processor->process (piece);

        for (int32 bus = 0; bus < data.numOutputs; ++bus)
            silent[(size_t) bus] &= outputPieces[(size_t) bus].silenceFlags;
    }

    // A channel is silent only if every piece of it was.
    for (int32 bus = 0; bus < data.numOutputs; ++bus)
        data.outputs[bus].silenceFlags = silent[(size_t) bus];

    // The result is that of the last piece processed.
    return result;
}
