#pragma once

#include "HostApplication.h"
#include "ParameterChanges.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <string>
#include <vector>

// One instance of the effect as a host holds it: the audio component and its edit controller,
// initialised, connected and in step, with stereo buses. Both are initialised with the given host
// context; edits go to the shared host application either way.
class PluginInstance
{
public:
    using Channels = std::vector<std::vector<float>>;

    explicit PluginInstance (Steinberg::IPluginFactory& factory,
                             Steinberg::Vst::IHostApplication& hostContext = HostApplication::instance());
    // Lets go of whatever is still held: the controller first, then the component, each terminated.
    ~PluginInstance();

    PluginInstance (const PluginInstance&) = delete;
    PluginInstance& operator= (const PluginInstance&) = delete;

    bool isValid() const { return component != nullptr && controller != nullptr && processor != nullptr; }
    Steinberg::Vst::IEditController& getController() { return *controller; }
    Steinberg::Vst::IComponent& getComponent() { return *component; }
    Steinberg::Vst::IAudioProcessor& getProcessor() { return *processor; }

    std::vector<Steinberg::Vst::ParameterInfo> getParameters() const;
    // The ID of the parameter with this title; the occurrence counts parameters of the same title.
    Steinberg::Vst::ParamID idOf (const std::u16string& title, int occurrence = 0) const;

    bool activate (double sampleRate, int maximumBlockSize);
    void deactivate();

    // The change goes to the processor with the next block, as a host's automation does.
    void setParameter (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalisedValue);
    // Processes one block: every channel holds the block's samples, replaced by the output.
    void process (Channels& channels);
    // The same with these parameter changes instead of the ones set since the last block.
    void process (Channels& channels, Steinberg::Vst::IParameterChanges& changes);

    std::vector<char> getState();
    bool setState (const std::vector<char>& state);

    // The editor's view, owned by the caller.
    Steinberg::IPlugView* createView();

    // Lets go of one half now, as a host does at the end: deactivated and disconnected first, then
    // terminated unless the host leaves that to the destructor, then released. The other half is
    // let go of by its own call or by the destructor.
    void releaseComponent (bool terminate = true);
    void releaseController (bool terminate = true);

private:
    Steinberg::IPtr<Steinberg::Vst::IComponent> component;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controller;
    Steinberg::FUnknownPtr<Steinberg::Vst::IAudioProcessor> processor;
    Steinberg::FUnknownPtr<Steinberg::Vst::IConnectionPoint> componentConnection;
    Steinberg::FUnknownPtr<Steinberg::Vst::IConnectionPoint> controllerConnection;
    ParameterChanges pendingChanges;
    bool active = false;

    void connect();
    void disconnect();
    void synchroniseController();
};

std::u16string toUtf16 (const Steinberg::Vst::TChar* text);
