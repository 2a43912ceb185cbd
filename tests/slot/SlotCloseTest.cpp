#include "SlotFixture.h"

#include <cstdlib>

namespace
{
    // The framework opens a page on Linux by running "xdg-open <address> || <other browsers>" through
    // /bin/sh. A stub xdg-open first on PATH writes its argument to a file instead, so no browser starts.
    class StubOpener
    {
    public:
        StubOpener()
        {
            directory.createDirectory();
            const auto script = directory.getChildFile ("xdg-open");
            script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.getFullPathName() + "'\n",
                                     false, false, "\n");
            script.setExecutePermission (true);
            setenv ("PATH", (directory.getFullPathName() + ":" + originalPath).toRawUTF8(), 1);
        }

        ~StubOpener()
        {
            setenv ("PATH", originalPath.toRawUTF8(), 1);
            directory.deleteRecursively();
        }

        // Waits until the stub has written the address; returns every address opened so far.
        juce::StringArray waitFor (const juce::String& address) const
        {
            for (int attempt = 0; attempt < 1000 && ! opened().contains (address); ++attempt)
                juce::Thread::sleep (10);

            return opened();
        }

        // Opens a marker page and waits for it: whatever was opened before it has had its chance to
        // arrive too.
        juce::StringArray openedAfterMarker() const
        {
            juce::URL (marker).launchInDefaultBrowser();
            return waitFor (marker);
        }

        static inline const juce::String marker { "https://marker.invalid/" };

    private:
        juce::StringArray opened() const
        {
            juce::StringArray lines;
            lines.addLines (log.loadFileAsString());
            lines.removeEmptyStrings();
            return lines;
        }

        const juce::String originalPath { std::getenv ("PATH") };
        const juce::File directory { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                         .getNonexistentChildFile ("qel-stub-opener", "") };
        const juce::File log { directory.getChildFile ("opened.txt") };
    };
} // namespace

TEST_F (Slot, OnlyTheFirstCloseOpensTheMakersPage)
{
    StubOpener opener;

    Access::closeSlot (game);

    EXPECT_TRUE (game.closeRequested);
    EXPECT_EQ (game.closeCount, 1);
    EXPECT_EQ (opener.waitFor (QEL_VENDOR_URL), juce::StringArray (QEL_VENDOR_URL));

    game.closeRequested = false;
    Access::closeSlot (game);

    EXPECT_TRUE (game.closeRequested);
    EXPECT_EQ (game.closeCount, 2);
    EXPECT_EQ (opener.openedAfterMarker(), juce::StringArray (QEL_VENDOR_URL, StubOpener::marker));
}

TEST_F (Slot, ACloseWithACountAboveZeroOpensNothingButStillAsks)
{
    StubOpener opener;
    game.closeCount = 3;

    Access::closeSlot (game);

    EXPECT_TRUE (game.closeRequested);
    EXPECT_EQ (game.closeCount, 4);
    EXPECT_EQ (opener.openedAfterMarker(), juce::StringArray (StubOpener::marker));
}
