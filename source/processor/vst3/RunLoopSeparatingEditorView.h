#pragma once

// Read ahead of the framework's VST3 client on Linux, and only there (cmake/Vst3Factory.cmake). The
// client's editor view derives from the SDK's Vst::EditorView; the macro at the end makes it derive
// from RunLoopSeparatingEditorView instead, which hands it a PerViewPlugFrame in front of the host's
// frame (see there for why). The SDK's own sources are read first, exactly as the client reads them,
// so that the macro renames nothing of theirs.
#include "FrameworkVst3Sources.h"

JUCE_BEGIN_NO_SANITIZE ("vptr")

#include "PerViewPlugFrame.h"

namespace Steinberg::Vst
{
    class RunLoopSeparatingEditorView : public EditorView
    {
    public:
        using EditorView::EditorView;

        ~RunLoopSeparatingEditorView() override { keepFrameIfStillAttached(); }

        tresult PLUGIN_API setFrame (IPlugFrame* frame) override
        {
            if (frame != nullptr && frameForFramework != nullptr && frameForFramework->fronts (*frame))
                return kResultTrue;

            keepFrameIfStillAttached();
            frameForFramework =
                frame != nullptr ? IPtr<PerViewPlugFrame> (new PerViewPlugFrame (*frame), false) : nullptr;
            return EditorView::setFrame (frameForFramework);
        }

    private:
        // The framework lets go of a view's run loop only in removed(), asking the frame set then. A host
        // that drops or replaces the frame of a view still attached, or releases the view so, leaves the
        // old loop in the framework's keeping; it is then left alive rather than freed under it.
        void keepFrameIfStillAttached()
        {
            if (isAttached())
                frameForFramework.take();
        }

        // The base keeps a plain pointer, so the frame is held here, as long as the host's frame is set.
        IPtr<PerViewPlugFrame> frameForFramework;
    };
} // namespace Steinberg::Vst

JUCE_END_NO_SANITIZE

#define EditorView RunLoopSeparatingEditorView
