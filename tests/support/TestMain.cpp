#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
    #include <X11/Xlib.h>

namespace
{
    int ignoreXError (Display*, XErrorEvent*)
    {
        return 0;
    }
} // namespace
#endif

// Components, fonts, timers and the image cache need the framework's message manager.
int main (int argc, char** argv)
{
#if JUCE_LINUX
    // The few tests that put a window on a display have no window manager beside them: some
    // harmless requests fail, and Xlib's default handler would end the process.
    XSetErrorHandler (ignoreXError);
#endif

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
