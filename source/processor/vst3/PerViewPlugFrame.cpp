/*
 * Wraps a host's frame for one editor view. Resizing, and any interface not handled here, go to
 * the host's frame. Asking for the run loop returns the nested RunLoop, a distinct object that
 * passes every call on to the host's loop. The host's loop is looked up once, at construction, and
 * where the frame offers none, the run-loop query fails. The frame is reference counted; the
 * nested loop is not.
 */
#include "PerViewPlugFrame.h"

using namespace Steinberg;

PerViewPlugFrame::PerViewPlugFrame (IPlugFrame& frame)
    : hostFrame (&frame)
    , runLoop (FUnknownPtr<Linux::IRunLoop> (&frame).getInterface())
{
    FUNKNOWN_CTOR
}

PerViewPlugFrame::~PerViewPlugFrame() = default;

tresult PLUGIN_API PerViewPlugFrame::queryInterface (const TUID queriedIid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;

    if (FUnknownPrivate::iidEqual (queriedIid, FUnknown::iid)
        || FUnknownPrivate::iidEqual (queriedIid, IPlugFrame::iid))
    {
        addRef();
        *obj = static_cast<IPlugFrame*> (this);
        return kResultOk;
    }

    // There is no addRef here: the loop lives inside this frame, and its count stays fixed at one.
    if (FUnknownPrivate::iidEqual (queriedIid, Linux::IRunLoop::iid))
    {
        *obj = runLoop.isAvailable() ? &runLoop : nullptr;
        return runLoop.isAvailable() ? kResultOk : kNoInterface;
    }

    // Any other interface is the host frame's own answer, so the view sees the host's other
    // interfaces unchanged.
    return hostFrame->queryInterface (queriedIid, obj);
}

QEL_IMPLEMENT_REFCOUNT (PerViewPlugFrame)

tresult PLUGIN_API PerViewPlugFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
    return hostFrame->resizeView (view, newSize);
}

// hostLoop may be null; queryInterface hands this object out only when isAvailable is true.
PerViewPlugFrame::RunLoop::RunLoop (Linux::IRunLoop* loop)
    : hostLoop (loop)
{
}

tresult PLUGIN_API PerViewPlugFrame::RunLoop::queryInterface (const TUID queriedIid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;

    if (FUnknownPrivate::iidEqual (queriedIid, FUnknown::iid)
        || FUnknownPrivate::iidEqual (queriedIid, Linux::IRunLoop::iid))
    {
        *obj = static_cast<Linux::IRunLoop*> (this);
        return kResultOk;
    }

    *obj = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API PerViewPlugFrame::RunLoop::registerEventHandler (Linux::IEventHandler* handler,
                                                                    Linux::FileDescriptor fd)
{
    return hostLoop->registerEventHandler (handler, fd);
}

tresult PLUGIN_API PerViewPlugFrame::RunLoop::unregisterEventHandler (Linux::IEventHandler* handler)
{
    return hostLoop->unregisterEventHandler (handler);
}

tresult PLUGIN_API PerViewPlugFrame::RunLoop::registerTimer (Linux::ITimerHandler* handler,
                                                             Linux::TimerInterval milliseconds)
{
    return hostLoop->registerTimer (handler, milliseconds);
}

tresult PLUGIN_API PerViewPlugFrame::RunLoop::unregisterTimer (Linux::ITimerHandler* handler)
{
    return hostLoop->unregisterTimer (handler);
}
