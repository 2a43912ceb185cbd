#include "../support/AudioThread.h"
#include "support/HostedPlugin.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

// What plug-in validators ask of the plug-in's life in a host, asked of the built bundle: opening
// it cold and warm, many instances in a row, and the host's other threads and the editor busy while
// audio runs.
namespace
{
    constexpr double rate = 44100.0;
    constexpr int blockSize = 256;

    // The settled output for a constant 0.5 at the defaults: the worked example, 0.7541.
    float settledOutputForHalf (juce::AudioPluginInstance& plugin)
    {
        plugin.prepareToPlay (rate, blockSize);
        const auto block = hostedplugin::processConstantBlocks (plugin, { 0.5f, 0.5f }, blockSize,
                                                                hostedplugin::blocksToSettle (rate) + 2);
        plugin.releaseResources();
        return block.getSample (1, blockSize - 1);
    }

    void pumpMessages (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    // Opens the plug-in's window as a host does, on the desktop, and closes it again.
    void openAndCloseEditor (juce::AudioPluginInstance& plugin, int millisecondsOpen)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->setVisible (true);
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        pumpMessages (millisecondsOpen);
        editor.reset();
    }
} // namespace

TEST (HostBatteryLifecycle, OpensColdAndWarmAlike)
{
    // The first instance in this process loads the module; the second finds it loaded; the third
    // comes after every instance has gone.
    auto cold = hostedplugin::loadBuiltPlugin (rate, blockSize);
    ASSERT_NE (cold, nullptr);
    auto warm = hostedplugin::loadBuiltPlugin (rate, blockSize);
    ASSERT_NE (warm, nullptr);

    EXPECT_NEAR (settledOutputForHalf (*cold), 0.7541f, 0.00005f);
    EXPECT_EQ (settledOutputForHalf (*warm), settledOutputForHalf (*cold));

    cold.reset();
    warm.reset();
    pumpMessages (10);

    auto again = hostedplugin::loadBuiltPlugin (rate, blockSize);
    ASSERT_NE (again, nullptr);
    EXPECT_NEAR (settledOutputForHalf (*again), 0.7541f, 0.00005f);
    EXPECT_EQ (again->getParameters().size(), 7);
}

TEST (HostBatteryLifecycle, FiftyInstancesCreatedAndDestroyedInARow)
{
    // As a host does: the bundle is scanned once, then instances come and go.
    const auto description = hostedplugin::describeBuiltPlugin();
    ASSERT_NE (description, nullptr);
    juce::VST3PluginFormat format;

    for (int i = 0; i < 50; ++i)
    {
        juce::String error;
        auto plugin = format.createInstanceFromDescription (*description, rate, blockSize, error);
        ASSERT_NE (plugin, nullptr) << "instance " << i << ": " << error;
        ASSERT_NEAR (settledOutputForHalf (*plugin), 0.7541f, 0.00005f) << "instance " << i;
    }
}

TEST (HostBatteryLifecycle, ParametersChangeFromAnotherThreadWhileAudioRuns)
{
    auto plugin = hostedplugin::loadBuiltPlugin (rate, blockSize);
    ASSERT_NE (plugin, nullptr);
    AudioThread audio (*plugin, rate, blockSize);
    std::atomic<bool> automationDone { false };

    std::thread automation ([&] {
        juce::Random random (11);
        const auto& parameters = plugin->getParameters();

        for (int i = 0; i < 3000; ++i)
            parameters[random.nextInt (parameters.size())]->setValue (random.nextFloat());

        automationDone = true;
    });

    // Meanwhile the message thread hands the changes on to the plug-in's controller.
    while (! automationDone.load())
        pumpMessages (1);

    automation.join();
    audio.waitForBlocks (4);
    audio.stop();
    EXPECT_EQ (audio.getNumBadSamples(), 0);
}

TEST (HostBatteryLifecycle, EditorOpenedAndClosedWhileAudioRuns)
{
    auto plugin = hostedplugin::loadBuiltPlugin (rate, blockSize);
    ASSERT_NE (plugin, nullptr);
    AudioThread audio (*plugin, rate, blockSize);
    juce::Random random (12);

    for (int i = 0; i < 8; ++i)
    {
        audio.waitForBlocks (2);
        openAndCloseEditor (*plugin, 30);

        // The host's automation reaches the plug-in while its window is closed and open alike.
        plugin->getParameters()[random.nextInt (6)]->setValue (random.nextFloat());
    }

    audio.waitForBlocks (2);
    audio.stop();
    EXPECT_EQ (audio.getNumBadSamples(), 0);
}
