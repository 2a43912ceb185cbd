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

    // Plays blocks of random input on a thread of its own, as a host's audio thread does, and
    // counts output samples that are not finite or lie beyond anything the plug-in could give
    // (the input when bypassed, at most 1 when shaped).
    class AudioThread
    {
    public:
        explicit AudioThread (juce::AudioPluginInstance& p)
            : plugin (p)
        {
            plugin.prepareToPlay (rate, blockSize);
            thread = std::thread ([this] { run(); });
        }

        ~AudioThread() { stop(); }

        void stop()
        {
            keepGoing = false;

            if (thread.joinable())
            {
                thread.join();
                plugin.releaseResources();
            }
        }

        // Lets the audio thread play at least n more blocks, so that what the test does next
        // overlaps real processing however fast the machine is.
        void waitForBlocks (int n)
        {
            const auto target = blocks.load() + n;
            while (blocks.load() < target)
                pumpMessages (1);
        }

        int getNumBadSamples() const { return badSamples.load(); }

    private:
        void run()
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            juce::Random random (3);

            while (keepGoing.load())
            {
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < blockSize; ++i)
                        buffer.setSample (channel, i, 4.0f * random.nextFloat() - 2.0f);

                plugin.processBlock (buffer, midi);

                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < blockSize; ++i)
                        if (const auto y = buffer.getSample (channel, i);
                            ! std::isfinite (y) || std::abs (y) > 2.0f)
                            ++badSamples;

                ++blocks;
            }
        }

        juce::AudioPluginInstance& plugin;
        std::atomic<bool> keepGoing{ true };
        std::atomic<int> blocks{ 0 }, badSamples{ 0 };
        std::thread thread;
    };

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
    for (int i = 0; i < 50; ++i)
    {
        auto plugin = hostedplugin::loadBuiltPlugin (rate, blockSize);
        ASSERT_NE (plugin, nullptr) << "instance " << i;
        ASSERT_NEAR (settledOutputForHalf (*plugin), 0.7541f, 0.00005f) << "instance " << i;
    }
}

TEST (HostBatteryLifecycle, ParametersChangeFromAnotherThreadWhileAudioRuns)
{
    auto plugin = hostedplugin::loadBuiltPlugin (rate, blockSize);
    ASSERT_NE (plugin, nullptr);
    AudioThread audio (*plugin);
    std::atomic<bool> automationDone{ false };

    std::thread automation (
        [&]
        {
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
    AudioThread audio (*plugin);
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
