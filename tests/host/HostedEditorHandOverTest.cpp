#include "../support/StubOpener.h"
#include "support/HostedEditorFixture.h"
#include "support/PointerClicks.h"

// The whole hand-over as a player meets it, with the real three minutes: the game takes the window
// over by itself through the plug-in's own timer, SPIN is clicked until a win shows X, X hands the
// window back to the knobs and toggles and opens the maker's page once, and the window closes cleanly.
using HostedEditorHandOver = HostedEditorFixture;

namespace
{
    const juce::Rectangle<int> titleArea { 140, 5, 120, 45 };
    const juce::Colour editorGrey (31, 31, 31);
    const juce::Colour firstGameTint (128, 255, 153);

    // Where a player clicks: the middles of SPIN (50, 250, 300, 70) and X (365, 10, 25, 25).
    const juce::Point<int> spinButtonMiddle { 200, 285 };
    const juce::Point<int> xButtonMiddle { 377, 22 };

    // The top of each knob's ring, on the column through its centre, and the tick boxes of the
    // two toggles.
    const juce::Point<int> ringPixels[] = { { 65, 65 }, { 337, 65 }, { 337, 237 }, { 199, 104 } };
    const juce::Rectangle<int> tickBoxAreas[] = { { 15, 215, 21, 21 }, { 15, 265, 21, 21 } };

    bool showsTheEditor (const juce::Image& grab, const juce::Image& skin)
    {
        return HostedEditorFixture::percentMatching (grab, skin, titleArea) == 100;
    }

    bool showsTheControls (const juce::Image& grab, const juce::Image& skin)
    {
        for (auto p : ringPixels)
            if (grab.getPixelAt (p.x, p.y).getARGB() != 0xffffffffu)
                return false;

        // A toggle's tick box is drawn over the skin's plain grey.
        for (auto area : tickBoxAreas)
            if (HostedEditorFixture::percentMatching (grab, skin, area) > 90)
                return false;

        return true;
    }

    bool showsTheGame (const juce::Image& grab, const juce::Image& skin)
    {
        // The editor's grey field is most of its window; the game's only grey is its SPIN button,
        // and before its first spin the game's tint shows through most of its skin.
        return HostedEditorFixture::percentMatching (grab, skin, titleArea) < 20
               && HostedEditorFixture::percentOfColour (grab, editorGrey) < 30
               && HostedEditorFixture::percentOfColour (grab, firstGameTint) > 50;
    }

    bool showsX (const juce::Image& grab)
    {
        // The button's grey face over the skin's top-right logo, which is black on a tint no darker
        // than 0.3 in each component.
        int grey = 0;
        for (int y = 12; y < 33; ++y)
            for (int x = 367; x < 388; ++x)
                grey += grab.getPixelAt (x, y).getARGB() == editorGrey.getARGB() ? 1 : 0;

        return grey > 200;
    }
} // namespace

TEST_F (HostedEditorHandOver, GameAfterThreeMinutesThenXAfterAWinHandsTheControlsBack)
{
    // X's first press opens the maker's page through xdg-open: a stub records it instead.
    StubOpener opener;

    const auto opened = juce::Time::getMillisecondCounter();
    showOnScreen();

    const auto reference = skin();
    const auto before = grabWhen ([&] (const juce::Image& g) { return showsTheEditor (g, reference); });
    ASSERT_TRUE (showsTheEditor (before, reference));
    ASSERT_TRUE (showsTheControls (before, reference));

    // Keep the host's message loop turning, as a host does, until the first period has run out.
    const juce::uint32 firstPeriod = 180000, margin = 5000;
    while (juce::Time::getMillisecondCounter() - opened < firstPeriod + margin)
        pump (500);

    const auto game = grabWhen ([&] (const juce::Image& g) { return showsTheGame (g, reference); });
    screenshot::savePng (game, screenshot::outputFolder().getChildFile ("hosted-editor-game.png"));
    ASSERT_TRUE (showsTheGame (game, reference));
    EXPECT_FALSE (showsX (game));

    // Spin as a player does until three equal reels (one spin in nine) reveal X. Two hundred spins
    // fail to win with odds below 1e-10, and end well before the timer's next event at six minutes,
    // which would clear a close request that no paint has seen yet.
    const auto origin = editor->getScreenPosition();
    juce::Image win;
    for (int spins = 0; spins < 200 && ! win.isValid(); ++spins)
    {
        ASSERT_TRUE (pointerclicks::clickAt (origin + spinButtonMiddle)) << "no XTest on this display";
        const auto grab = grabWhen ([] (const juce::Image& g) { return showsX (g); }, 1);
        if (showsX (grab))
            win = grab;
    }

    ASSERT_TRUE (win.isValid()) << "no win in 200 spins";
    screenshot::savePng (win, screenshot::outputFolder().getChildFile ("hosted-editor-game-won.png"));

    // X hands the window back: the skin, the four rings and the two toggles show again.
    ASSERT_TRUE (pointerclicks::clickAt (origin + xButtonMiddle));
    const auto back = grabWhen ([&] (const juce::Image& g) {
        return showsTheEditor (g, reference) && showsTheControls (g, reference);
    });
    screenshot::savePng (back, screenshot::outputFolder().getChildFile ("hosted-editor-handed-back.png"));
    EXPECT_TRUE (showsTheEditor (back, reference));
    EXPECT_TRUE (showsTheControls (back, reference));

    // The maker's page opened once, on that first X.
    EXPECT_EQ (opener.waitFor (QEL_EXPECTED_VENDOR_URL), juce::StringArray (QEL_EXPECTED_VENDOR_URL));
    EXPECT_EQ (opener.openedAfterMarker(), juce::StringArray (QEL_EXPECTED_VENDOR_URL, StubOpener::marker));

    // Close the window, then the instance.
    editor.reset();
    pump (200);
    EXPECT_EQ (plugin->getActiveEditor(), nullptr);
}
