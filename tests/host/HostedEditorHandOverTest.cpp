#include "support/HostedEditorFixture.h"

// Waits the real three minutes with the editor open: the game must take the whole window over by
// itself, through the plug-in's own timer, and the window must close cleanly with the game showing.
using HostedEditorHandOver = HostedEditorFixture;

namespace
{
    const juce::Rectangle<int> titleArea{140, 5, 120, 45};
    const juce::Colour editorGrey (31, 31, 31);
    const juce::Colour firstGameTint (128, 255, 153);

    bool showsTheEditor (const juce::Image& grab, const juce::Image& skin)
    {
        return HostedEditorFixture::percentMatching (grab, skin, titleArea) == 100;
    }

    bool showsTheGame (const juce::Image& grab, const juce::Image& skin)
    {
        // The editor's grey field is most of its window; the game's only grey is its SPIN button,
        // and before its first spin the game's tint shows through most of its skin.
        return HostedEditorFixture::percentMatching (grab, skin, titleArea) < 20 &&
               HostedEditorFixture::percentOfColour (grab, editorGrey) < 30 &&
               HostedEditorFixture::percentOfColour (grab, firstGameTint) > 50;
    }
} // namespace

TEST_F (HostedEditorHandOver, GameCoversTheWindowAfterThreeMinutes)
{
    const auto opened = juce::Time::getMillisecondCounter();
    showOnScreen();

    const auto reference = skin();
    const auto before = grabWhen ([&] (const juce::Image& g) { return showsTheEditor (g, reference); });
    ASSERT_TRUE (showsTheEditor (before, reference));

    // Keep the host's message loop turning, as a host does, until the first period has run out.
    const juce::uint32 firstPeriod = 180000, margin = 5000;
    while (juce::Time::getMillisecondCounter() - opened < firstPeriod + margin)
        pump (500);

    const auto after = grabWhen ([&] (const juce::Image& g) { return showsTheGame (g, reference); });
    screenshot::savePng (after, screenshot::outputFolder().getChildFile ("hosted-editor-game.png"));
    EXPECT_TRUE (showsTheGame (after, reference));

    // Close the window with the game showing, then the instance.
    editor.reset();
    pump (200);
    EXPECT_EQ (plugin->getActiveEditor(), nullptr);
}
