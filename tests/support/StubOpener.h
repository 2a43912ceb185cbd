#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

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

    // Waits until the stub has written the address (so many times); returns every address opened so far.
    juce::StringArray waitFor (const juce::String& address, int times = 1) const
    {
        const auto count = [&] {
            const auto lines = opened();
            return (int) std::count (lines.begin(), lines.end(), address);
        };

        for (int attempt = 0; attempt < 1000 && count() < times; ++attempt)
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
    // Named per process: test processes running side by side must not share or delete each other's.
    const juce::File directory { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                     .getNonexistentChildFile ("qel-stub-opener-" + juce::String (getpid()),
                                                               "") };
    const juce::File log { directory.getChildFile ("opened.txt") };
};
