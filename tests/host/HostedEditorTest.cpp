#include "support/HostedEditorFixture.h"

namespace
{
    const juce::Rectangle<int> titleArea { 140, 5, 120, 45 };
    const juce::Rectangle<int> makerLineArea { 10, 345, 380, 50 };
    const juce::Rectangle<int> fmReadoutArea { 149, 114, 100, 50 };
    const juce::Rectangle<int> driveReadoutArea { 288, 71, 100, 25 };

    // The top of each knob's ring, on the column through its centre.
    const juce::Point<int> ringPixels[] = { { 65, 65 }, { 337, 65 }, { 337, 237 }, { 199, 104 } };

    bool showsTheSkin (const juce::Image& grab, const juce::Image& skin)
    {
        return grab.getWidth() == 400 && HostedEditorFixture::percentMatching (grab, skin, titleArea) == 100;
    }
} // namespace

using HostedEditorTest = HostedEditorFixture;

TEST_F (HostedEditorTest, OpensAt400By400AndShowsSkinRingsAndReadouts)
{
    EXPECT_EQ (editor->getWidth(), 400);
    EXPECT_EQ (editor->getHeight(), 400);
    EXPECT_FALSE (editor->isResizable());

    showOnScreen();
    const auto reference = skin();
    ASSERT_TRUE (reference.isValid());

    const auto grab = grabWhen ([&] (const juce::Image& g) { return showsTheSkin (g, reference); });
    ASSERT_TRUE (grab.isValid());
    screenshot::savePng (grab, screenshot::outputFolder().getChildFile ("hosted-editor.png"));

    EXPECT_EQ (percentMatching (grab, reference, titleArea), 100);
    EXPECT_EQ (percentMatching (grab, reference, makerLineArea), 100);

    for (auto p : ringPixels)
        EXPECT_EQ (grab.getPixelAt (p.x, p.y).getARGB(), 0xffffffffu) << p.toString();

    // The FM readout, "0%" in white at the defaults, over the skin's plain grey.
    int whitePixels = 0;
    for (int y = fmReadoutArea.getY(); y < fmReadoutArea.getBottom(); ++y)
        for (int x = fmReadoutArea.getX(); x < fmReadoutArea.getRight(); ++x)
            whitePixels += grab.getPixelAt (x, y).getARGB() == 0xffffffffu ? 1 : 0;

    EXPECT_GT (whitePixels, 20);
}

TEST_F (HostedEditorTest, TheHostCannotResizeTheView)
{
    showOnScreen();
    grabWhen ([&] (const juce::Image& g) { return showsTheSkin (g, skin()); });

    // The host's frame grows, but a view that cannot resize keeps its own size inside it.
    editor->setSize (500, 480);
    pump (300);

    ASSERT_EQ (editor->getNumChildComponents(), 1);
    EXPECT_EQ (editor->getChildComponent (0)->getBounds(), juce::Rectangle<int> (0, 0, 400, 400));
}

TEST_F (HostedEditorTest, ClosingOneOfTwoOpenWindowsLeavesTheOtherLookingAsItWas)
{
    auto secondPlugin = hostedplugin::loadBuiltPlugin();
    ASSERT_NE (secondPlugin, nullptr);
    std::unique_ptr<juce::AudioProcessorEditor> secondEditor (secondPlugin->createEditorIfNeeded());
    ASSERT_NE (secondEditor, nullptr);

    showOnScreen();
    secondEditor->setTopLeftPosition (500, 40);
    secondEditor->addToDesktop (0);
    secondEditor->setVisible (true);

    const auto reference = skin();
    const auto grabSecond = [&] {
        pump (200);
        return screenshot::grabScreenArea (secondEditor->getScreenBounds().withSize (400, 400));
    };

    juce::Image before;
    for (int i = 0; i < 50 && ! (before.isValid() && showsTheSkin (before, reference)); ++i)
        before = grabSecond();
    ASSERT_TRUE (showsTheSkin (before, reference));
    ASSERT_TRUE (showsTheSkin (grabWhen ([&] (const juce::Image& g) { return showsTheSkin (g, reference); }),
                               reference));

    // Closing the first window resets the module's default look-and-feel setting, which every open
    // window of the module hears about and repaints for.
    editor.reset();

    for (int i = 0; i < 5; ++i)
    {
        const auto after = grabSecond();
        ASSERT_TRUE (after.isValid());
        EXPECT_EQ (percentMatching (after, before, after.getBounds()), 100) << "grab " << i;
    }

    // And the window still lives: the host turns its Drive up, and its readout follows.
    hostedplugin::setNormalised (*secondPlugin, 0, 1.0f);
    juce::Image turned;
    for (int i = 0;
         i < 25 && (! turned.isValid() || percentMatching (turned, before, driveReadoutArea) == 100); ++i)
        turned = grabSecond();
    EXPECT_LT (percentMatching (turned, before, driveReadoutArea), 100);

    secondEditor.reset();
    secondPlugin.reset();
}
