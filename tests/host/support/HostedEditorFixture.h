#pragma once

#include "support/HostedPlugin.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

// The built plug-in with its editor open in a window on the X display, as a host shows it.
class HostedEditorFixture : public ::testing::Test
{
public:
    static juce::Image skin()
    {
        return juce::ImageFileFormat::loadFrom (
            juce::File (QEL_SOURCE_DIR).getChildFile ("resources/QEL Skin.png"));
    }

    // Pixels of the grab that match the image in the area, in per cent.
    static int percentMatching (const juce::Image& grab, const juce::Image& reference,
                                juce::Rectangle<int> area)
    {
        int same = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                same += grab.getPixelAt (x, y).getARGB() == reference.getPixelAt (x, y).getARGB() ? 1 : 0;

        return 100 * same / (area.getWidth() * area.getHeight());
    }

    static int percentOfColour (const juce::Image& grab, juce::Colour colour)
    {
        int same = 0;

        for (int y = 0; y < grab.getHeight(); ++y)
            for (int x = 0; x < grab.getWidth(); ++x)
                same += grab.getPixelAt (x, y).getARGB() == colour.getARGB() ? 1 : 0;

        return 100 * same / (grab.getWidth() * grab.getHeight());
    }

protected:
    void SetUp() override
    {
        plugin = hostedplugin::loadBuiltPlugin();
        ASSERT_NE (plugin, nullptr);
        editor.reset (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
    }

    void TearDown() override
    {
        // The window first, then the instance, as a host closes them.
        editor.reset();
        plugin.reset();
        pump (100);
    }

    void showOnScreen()
    {
        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->toFront (false);
    }

    static void pump (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    // Keeps the message loop running and grabs the window until the grab satisfies the condition,
    // for at most the given number of tries; returns the last grab.
    template <typename Condition>
    juce::Image grabWhen (Condition condition, int tries = 50)
    {
        juce::Image grab;

        for (int i = 0; i < tries; ++i)
        {
            pump (200);
            grab = screenshot::grabScreenArea (editor->getScreenBounds().withSize (400, 400));

            if (grab.isValid() && condition (grab))
                break;
        }

        return grab;
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
