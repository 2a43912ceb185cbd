#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>

namespace
{
    int ignoreXError (Display*, XErrorEvent*)
    {
        return 0;
    }
} // namespace

// The loaded plug-in runs its own message thread beside this one, and both talk to the X server.
int main (int argc, char** argv)
{
    XInitThreads();

    // Without a window manager some harmless requests fail, and Xlib's default handler would exit.
    XSetErrorHandler (ignoreXError);

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
