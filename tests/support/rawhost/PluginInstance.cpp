/*
 * Plays a host's part towards one effect from a module's factory. Construction finds the first
 * audio-effect class, creates and initialises its component and reaches its audio processor. It
 * then creates the controller the component names, connects the two and passes the component's
 * state to the controller; any failing step stops construction early and leaves isValid false.
 * Tests then activate with stereo buses, set parameters that wait in pendingChanges for the next
 * process call, and save or restore state through memory streams. Both release calls deactivate
 * and disconnect first, so either half can go first and the destructor lets go of whatever
 * remains.
 */
#include "PluginInstance.h"

#include "HostApplication.h"

#include <public.sdk/source/common/memorystream.h>

#include <cstring>

using namespace Steinberg;

namespace
{
    // Takes the first class whose category equals the audio-effect category, skipping any class
    // whose info can't be read. It writes that class's ID into classId and answers true, or
    // answers false if no class matches.
    bool findAudioModuleClass (IPluginFactory& factory, TUID classId)
    {
        for (int32 i = 0; i < factory.countClasses(); ++i)
        {
            PClassInfo info;
            if (factory.getClassInfo (i, &info) == kResultOk
                && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            {
                std::memcpy (classId, info.cid, sizeof (TUID));
                return true;
            }
        }

        return false;
    }
} // namespace

// Copies UTF-16 units up to the terminating zero, so the text must be zero-terminated.
std::u16string toUtf16 (const Vst::TChar* text)
{
    std::u16string result;
    for (; *text != 0; ++text)
        result += static_cast<char16_t> (*text);

    return result;
}

PluginInstance::PluginInstance (IPluginFactory& factory, Vst::IHostApplication& hostContext)
{
    TUID classId {};

    if (! findAudioModuleClass (factory, classId))
        return;

    void* object = nullptr;
    if (factory.createInstance (classId, Vst::IComponent_iid, &object) != kResultOk)
        return;

    // owned takes over the reference that createInstance returned without adding one, so the reset
    // in releaseComponent balances it.
    component = owned (static_cast<Vst::IComponent*> (object));
    if (component->initialize (&hostContext) != kResultOk)
        return;

    // If the component lacks the processor interface, processor stays null and isValid reports
    // false.
    processor = FUnknownPtr<Vst::IAudioProcessor> (component.get());

    TUID controllerId {};
    // The controller's class ID comes from the component; the short-circuit means createInstance
    // runs only when that ID was given.
    if (component->getControllerClassId (controllerId) != kResultOk
        || factory.createInstance (controllerId, Vst::IEditController_iid, &object) != kResultOk)
        return;

    controller = owned (static_cast<Vst::IEditController*> (object));
    controller->initialize (&hostContext);
    controller->setComponentHandler (&HostApplication::instance());

    // connect needs both halves to exist, since it queries each for its connection point. After
    // that the controller receives the component's current state, so its parameters start in step.
    connect();
    synchroniseController();
}

PluginInstance::~PluginInstance()
{
    // Controller first, then component. A half already released only gets the deactivate and
    // disconnect steps again, which do nothing once cleared.
    releaseController();
    releaseComponent();
}

void PluginInstance::releaseController (bool terminate)
{
    // If the component went first, this does nothing, since releaseComponent already cleared
    // active; otherwise the processor and component are still there to stop.
    deactivate();
    disconnect();

    if (controller == nullptr)
        return;

    // The controller gives up its pointer to the host's handler before it is terminated and
    // released.
    controller->setComponentHandler (nullptr);

    if (terminate)
        controller->terminate();

    controller.reset();
}

void PluginInstance::releaseComponent (bool terminate)
{
    deactivate();
    disconnect();
    // processor holds its own reference to the component's object, so it is dropped here as well.
    processor.reset();

    if (component == nullptr)
        return;

    if (terminate)
        component->terminate();

    component.reset();
}

// Component and controller talk directly to each other, as they do in a host that keeps both in
// one process.
void PluginInstance::connect()
{
    // Each side is asked for its connection point. If either lacks one, the two stay unconnected
    // and disconnect later only clears the pointers.
    componentConnection = FUnknownPtr<Vst::IConnectionPoint> (component.get());
    controllerConnection = FUnknownPtr<Vst::IConnectionPoint> (controller.get());

    if (componentConnection != nullptr && controllerConnection != nullptr)
    {
        componentConnection->connect (controllerConnection.get());
        controllerConnection->connect (componentConnection.get());
    }
}

void PluginInstance::disconnect()
{
    if (componentConnection != nullptr && controllerConnection != nullptr)
    {
        componentConnection->disconnect (controllerConnection.get());
        controllerConnection->disconnect (componentConnection.get());
    }

    componentConnection.reset();
    controllerConnection.reset();
}

void PluginInstance::synchroniseController()
{
    // The component writes into a memory stream, which is rewound so the controller reads it from
    // the first byte. If getState fails, the controller is told nothing.
    MemoryStream stream;
    if (component->getState (&stream) == kResultOk)
    {
        stream.seek (0, IBStream::kIBSeekSet, nullptr);
        controller->setComponentState (&stream);
    }
}

std::vector<Vst::ParameterInfo> PluginInstance::getParameters() const
{
    std::vector<Vst::ParameterInfo> result;

    // Parameters whose info the controller won't give are skipped, so positions in the list need
    // not match the controller's indices.
    for (int32 i = 0; i < controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};
        if (controller->getParameterInfo (i, info) == kResultOk)
            result.push_back (info);
    }

    return result;
}

Vst::ParamID PluginInstance::idOf (const std::u16string& title, int occurrence) const
{
    // occurrence counts down only on a title match. With occurrence 1, the first match takes it to
    // 0 and the second match returns its ID; no match at all returns kNoParamId.
    for (const auto& info : getParameters())
        if (toUtf16 (info.title) == title && occurrence-- == 0)
            return info.id;

    return Vst::kNoParamId;
}

bool PluginInstance::activate (double sampleRate, int maximumBlockSize)
{
    Vst::SpeakerArrangement stereo = Vst::SpeakerArr::kStereo;
    // Both buses are asked for stereo, and only kResultTrue counts as acceptance. A refusal ends
    // activation before any bus is switched on.
    if (processor->setBusArrangements (&stereo, 1, &stereo, 1) != kResultTrue)
        return false;

    component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
    component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);

    // 32-bit realtime processing with the largest block process may be given. Setup comes after
    // the buses and before setActive.
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maximumBlockSize, sampleRate };
    if (processor->setupProcessing (setup) != kResultOk)
        return false;

    // Processing starts only once the component is active, and deactivate undoes the two steps in
    // reverse order.
    active = component->setActive (true) == kResultOk;
    if (active)
        processor->setProcessing (true);

    return active;
}

void PluginInstance::deactivate()
{
    if (! active)
        return;

    processor->setProcessing (false);
    component->setActive (false);
    active = false;
}

void PluginInstance::setParameter (Vst::ParamID id, Vst::ParamValue normalisedValue)
{
    // The value waits for the processor's next block and is also told to the controller at once,
    // so both halves hold it.
    pendingChanges.set (id, normalisedValue);
    controller->setParamNormalized (id, normalisedValue);
}

void PluginInstance::process (Channels& channels)
{
    // The queued changes go with exactly one block and are cleared after it; changes set later
    // wait for the following block.
    process (channels, pendingChanges);
    pendingChanges.clear();
}

void PluginInstance::process (Channels& channels, Vst::IParameterChanges& changes)
{
    // Block length comes from the first channel, and every channel is taken to be that long. With
    // no channels the block has zero samples.
    const auto numSamples = channels.empty() ? 0 : static_cast<int32> (channels.front().size());

    // Separate output buffers, as most hosts hand over.
    Channels outputs (channels.size(), std::vector<float> (static_cast<size_t> (numSamples)));
    std::vector<float*> inputPointers, outputPointers;
    for (size_t i = 0; i < channels.size(); ++i)
    {
        inputPointers.push_back (channels[i].data());
        outputPointers.push_back (outputs[i].data());
    }

    Vst::AudioBusBuffers inputBus {}, outputBus {};
    inputBus.numChannels = outputBus.numChannels = static_cast<int32> (channels.size());
    inputBus.channelBuffers32 = inputPointers.data();
    outputBus.channelBuffers32 = outputPointers.data();

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    // One input and one output bus, each with as many channels as were given.
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    data.inputParameterChanges = &changes;

    processor->process (data);
    // The caller's input vectors are replaced by the outputs, so after the call channels holds the
    // processed block.
    channels = std::move (outputs);
}

std::vector<char> PluginInstance::getState()
{
    MemoryStream stream;
    // An empty vector stands for a failed getState.
    if (component->getState (&stream) != kResultOk)
        return {};

    const auto* data = stream.getData();
    return { data, data + stream.getSize() };
}

bool PluginInstance::setState (const std::vector<char>& state)
{
    // The stream is made over a local copy, which lives until the function returns.
    auto copy = state;
    MemoryStream stream (copy.data(), static_cast<TSize> (copy.size()));

    if (component->setState (&stream) != kResultOk)
        return false;

    // The controller learns the restored values too; like hosts, ignore its answer (JUCE's
    // controller passes on the SDK's "not implemented").
    stream.seek (0, IBStream::kIBSeekSet, nullptr);
    controller->setComponentState (&stream);
    return true;
}

IPlugView* PluginInstance::createView()
{
    // Null if the controller makes no editor view.
    return controller->createView (Vst::ViewType::kEditor);
}
