#pragma once

#include "Vst3Sdk.h"

// Stands between one editor view and the host's frame, so that the view finds a run loop of its own.
// The framework's VST3 client keeps the run loops of all open views in one multiset and, when a view
// closes, erases every entry equal to that view's loop, not one. A host that hands all its frames the
// same loop would so lose the module's file descriptors when any window closes, and the windows
// still open would never be served again. Each view's loop here is a distinct object that forwards
// everything to the host's loop, so closing a view takes only its own entry, and the framework then
// re-attaches its descriptors through another open view's loop, which reaches the same host loop.
class PerViewPlugFrame : public Steinberg::IPlugFrame
{
public:
    // Starts with one reference, the caller's.
    explicit PerViewPlugFrame (Steinberg::IPlugFrame& hostFrame);
    virtual ~PerViewPlugFrame();

    DECLARE_FUNKNOWN_METHODS

    bool fronts (const Steinberg::IPlugFrame& frame) const { return hostFrame == &frame; }

    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view,
                                              Steinberg::ViewRect* newSize) override;

private:
    // The view's own run loop. It lives as long as its frame: the framework asks the frame for it
    // and never releases what it got, so its reference count is not kept.
    class RunLoop : public Steinberg::Linux::IRunLoop
    {
    public:
        explicit RunLoop (Steinberg::Linux::IRunLoop* hostLoop);
        virtual ~RunLoop() = default;

        bool isAvailable() const { return hostLoop != nullptr; }

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queriedIid, void** obj) override;
        Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
        Steinberg::uint32 PLUGIN_API release() override { return 1; }

        Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
                                                            Steinberg::Linux::FileDescriptor fd) override;
        Steinberg::tresult PLUGIN_API
            unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
        Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
                                                     Steinberg::Linux::TimerInterval milliseconds) override;
        Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

    private:
        Steinberg::IPtr<Steinberg::Linux::IRunLoop> hostLoop;
    };

    Steinberg::IPtr<Steinberg::IPlugFrame> hostFrame;
    RunLoop runLoop; // not available when the host's frame offers no run loop
};
