#include "PointerClicks.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>

namespace pointerclicks
{
    bool clickAt (juce::Point<int> screenPosition)
    {
        const std::unique_ptr<Display, decltype (&XCloseDisplay)> display (XOpenDisplay (nullptr),
                                                                           &XCloseDisplay);

        if (display == nullptr)
            return false;

        int eventBase, errorBase, major, minor;
        if (! XTestQueryExtension (display.get(), &eventBase, &errorBase, &major, &minor))
            return false;

        // The move on its own first, so the window under the pointer sees it enter before the press.
        XTestFakeMotionEvent (display.get(), -1, screenPosition.x, screenPosition.y, CurrentTime);
        XSync (display.get(), False);
        XTestFakeButtonEvent (display.get(), 1, True, CurrentTime);
        XTestFakeButtonEvent (display.get(), 1, False, 50);
        XSync (display.get(), False);
        return true;
    }
} // namespace pointerclicks
