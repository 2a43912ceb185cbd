/*
 * Loads the built plug-in through the host-side helpers and checks what a host sees of it: seven
 * parameters in order with their defaults and texts, which bus layouts it accepts, and whether
 * state saved by one instance restores into a fresh one. Each test gets its own instance from
 * SetUp. The state test also pumps the message loop, because the saved state catches up with
 * parameter changes only on the plug-in's timer.
 */
#include "support/HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{
    struct ExpectedParameter
    {
        const char* name;
        float defaultNormalised;
        // Null skips the text and label checks, as for the framework's bypass at the end.
        const char* defaultText;
    };

    // Host order; the last one is the framework's own bypass parameter.
    const ExpectedParameter expectedParameters[] = {
        { "Drive", 0.0f, "1.00" },   { "Input", 0.88f / 1.75f, "0.88" }, { "Output", 1.0f, "1.00" },
        { "FM", 0.0f, "1.00" },      { "Algo", 0.0f, "0.00" },           { "Bypass", 0.0f, "0.00" },
        { "Bypass", 0.0f, nullptr },
    };

    class HostedPluginTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            plugin = hostedplugin::loadBuiltPlugin();
            // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
            // dereferences a null plugin.
            ASSERT_NE (plugin, nullptr);
        }

        std::unique_ptr<juce::AudioPluginInstance> plugin;
    };

    // Normalised values that lie on every parameter's 0.01 grid.
    const float nonDefaultValues[] = { 0.5f, 0.2f, 0.25f, 0.75f, 1.0f, 0.3f };

    // Compares only the first six parameters, one to one with nonDefaultValues, within 1.0e-4; the
    // framework's bypass at index 6 is left out.
    bool restoredValuesMatch (juce::AudioPluginInstance& restored)
    {
        for (int index = 0; index < (int) std::size (nonDefaultValues); ++index)
            if (std::abs (restored.getParameters()[index]->getValue() - nonDefaultValues[index]) > 1.0e-4f)
                return false;

        return true;
    }
} // namespace

TEST_F (HostedPluginTest, HostSeesSevenParametersInOrderWithDefaultsAndTexts)
{
    const auto& parameters = plugin->getParameters();
    ASSERT_EQ (parameters.size(), (int) std::size (expectedParameters));

    for (int index = 0; index < parameters.size(); ++index)
    {
        SCOPED_TRACE (index);
        const auto& expected = expectedParameters[index];
        auto& parameter = *parameters[index];

        EXPECT_EQ (parameter.getName (100), expected.name);
        EXPECT_NEAR (parameter.getDefaultValue(), expected.defaultNormalised, 1.0e-6f);
        // A fresh instance sits at its defaults, so the current value must equal the default;
        // Input's expected normalised default is 0.88 / 1.75, about 0.503.
        EXPECT_NEAR (parameter.getValue(), expected.defaultNormalised, 1.0e-6f);

        if (expected.defaultText != nullptr)
        {
            EXPECT_EQ (parameter.getCurrentValueAsText(), expected.defaultText);
            EXPECT_EQ (parameter.getLabel(), "");
        }
    }

    // The host's bypass parameter must be the very object listed last, not merely one with the
    // same name.
    EXPECT_EQ (plugin->getBypassParameter(), parameters.getLast());
}

TEST_F (HostedPluginTest, AcceptsMatchingMonoOrStereoLayoutsOnly)
{
    using Set = juce::AudioChannelSet;

    struct LayoutCase
    {
        Set input, output;
        bool accepted;
    };

    const LayoutCase cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::stereo(), Set::create5point1(), false },
    };

    for (const auto& layoutCase : cases)
    {
        SCOPED_TRACE (
            (layoutCase.input.getDescription() + " -> " + layoutCase.output.getDescription()).toStdString());

        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (layoutCase.input);
        layout.outputBuses.add (layoutCase.output);

        // Only matching pairs, mono to mono or stereo to stereo, pass; mixed widths and the 5.1
        // output fail.
        EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), layoutCase.accepted);
    }
}

TEST_F (HostedPluginTest, StateSavedByOneInstanceRestoresIntoAnother)
{
    for (int index = 0; index < (int) std::size (nonDefaultValues); ++index)
        hostedplugin::setNormalised (*plugin, index, nonDefaultValues[index]);

    auto restored = hostedplugin::loadBuiltPlugin();
    ASSERT_NE (restored, nullptr);

    // The plug-in copies parameter changes into its saved state on its own timer, within half a
    // second; keep saving until the state carries them, and give up well after that.
    const auto giveUpAt = juce::Time::getMillisecondCounter() + 10000;

    do
    {
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        // Each pass saves afresh, since an earlier state may predate the timer's copy of the
        // changes.
        restored->setStateInformation (state.getData(), (int) state.getSize());

        if (restoredValuesMatch (*restored))
            break;

        // Runs the message thread for 50 ms so the plug-in's timer can copy the changes; the loop
        // ends on a match or after ten seconds.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    } while (juce::Time::getMillisecondCounter() < giveUpAt);

    // Checked again outside the loop, so a timeout reports each parameter that did not restore.
    for (int index = 0; index < (int) std::size (nonDefaultValues); ++index)
        EXPECT_NEAR (restored->getParameters()[index]->getValue(), nonDefaultValues[index], 1.0e-4f) << index;
}
