#include "support/HostedPlugin.h"
#include "support/SaveState.h"

#include <gtest/gtest.h>

#include <cmath>

// What plug-in validators ask of saved states and parameter texts, asked of the built bundle.
namespace
{
    // Host order of the plug-in's own parameters: each on a 0.01 grid from its minimum.
    struct Range
    {
        const char* name;
        float minimum, maximum;
    };

    const Range ranges[] = { { "Drive", 1.0f, 10.0f }, { "Input", 0.0f, 1.75f }, { "Output", 0.0f, 1.0f },
                             { "FM", 1.0f, 18.0f },    { "Algo", 0.0f, 1.0f },   { "Bypass", 0.0f, 1.0f } };

    void restore (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& block)
    {
        plugin.setStateInformation (block.getData(), (int) block.getSize());
    }

    void setRandomly (juce::AudioPluginInstance& plugin, juce::Random& random)
    {
        const auto& parameters = plugin.getParameters();
        for (int index = 0; index < (int) std::size (ranges); ++index)
            parameters[index]->setValue (random.nextFloat());
    }
} // namespace

TEST (HostBatteryState, StateSavedAfterARestoreIsTheRestoredStateByteForByte)
{
    juce::Random random (5);

    for (int round = 0; round < 6; ++round)
    {
        auto source = hostedplugin::loadBuiltPlugin();
        auto target = hostedplugin::loadBuiltPlugin();
        ASSERT_NE (source, nullptr);
        ASSERT_NE (target, nullptr);

        setRandomly (*source, random);
        // Let the store copy the values into its tree on its timer in some rounds, not in others.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (round % 2 == 0 ? 0 : 600);
        const auto state = save (*source);

        restore (*target, state);
        EXPECT_EQ (save (*target), state) << "round " << round;

        // And again into an instance that has restored before.
        setRandomly (*target, random);
        restore (*target, state);
        EXPECT_EQ (save (*target), state) << "round " << round << ", second restore";
    }
}

TEST (HostBatteryState, EveryParameterTextConvertsBackToItsValue)
{
    auto plugin = hostedplugin::loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);
    const auto& parameters = plugin->getParameters();
    ASSERT_EQ (parameters.size(), (int) std::size (ranges) + 1);

    for (int index = 0; index < (int) std::size (ranges); ++index)
    {
        const auto& range = ranges[index];
        auto& parameter = *parameters[index];
        const auto steps = (int) std::lround ((range.maximum - range.minimum) / 0.01f);

        // Every grid value: its text is the value to two decimals, and reads back as it.
        for (int step = 0; step <= steps; ++step)
        {
            const auto normalised = (float) step / (float) steps;
            const auto text = parameter.getText (normalised, 1024);
            const auto value = range.minimum + 0.01f * (float) step;

            ASSERT_EQ (text, juce::String (value, 2)) << range.name << " step " << step;
            ASSERT_NEAR (parameter.getValueForText (text), normalised, 1.0e-6f) << range.name << " " << text;
        }

        // Between the grid values a text names the nearest one.
        juce::Random random (index);
        for (int i = 0; i < 200; ++i)
        {
            const auto normalised = random.nextFloat();
            const auto back = parameter.getValueForText (parameter.getText (normalised, 1024));
            EXPECT_LE (std::abs (back - normalised), 0.5f / (float) steps + 1.0e-6f)
                << range.name << " " << normalised;
        }
    }

    // The host's own bypass switch.
    auto& hostBypass = *plugin->getBypassParameter();
    for (const auto normalised : { 0.0f, 1.0f })
        EXPECT_EQ (hostBypass.getValueForText (hostBypass.getText (normalised, 1024)), normalised);
}
