/*
 * At most once per processBlock call, every host parameter gets a new random value, when the next
 * automation point falls inside the block. The block is then filled with random input in -4..4 and
 * a copy is processed in place. Each output sample is checked against the bypass state and Output
 * ceiling that the latest automate() set. Only the first failure is described; later ones are only
 * counted.
 */
#include "AutomatedRun.h"

#include <cmath>
#include <sstream>

namespace
{
    // Host order of the plug-in's own parameters; the host's bypass follows them.
    constexpr int outputIndex = 2;
    // Fixed host indices of Output and the plug-in's own bypass; the host's bypass index is looked
    // up at run time.
    constexpr int ownBypassIndex = 5;

    // Output snaps to its 0.01 grid, which may lift a value above the ceiling by half a step.
    constexpr float gridAllowance = 0.005f + 1.0e-6f;

    // Often enough that a long run holds both, and rarely enough that most blocks are shaped.
    constexpr float bypassChance = 0.05f;
} // namespace

AutomatedRun::AutomatedRun (juce::AudioPluginInstance& p, int channels, juce::int64 seed)
    : plugin (p)
    , numChannels (channels)
    , random (seed)
{
    // The ceiling lies in 0.2..1.0 and is fixed for the whole run.
    outputCeiling = 0.2f + 0.8f * random.nextFloat();
}

void AutomatedRun::automate()
{
    const auto& parameters = plugin.getParameters();
    // indexOf gives -1 when the plug-in has no bypass parameter, and then no index matches that
    // branch.
    const auto hostBypassIndex = parameters.indexOf (plugin.getBypassParameter());
    bool ownBypassOn = false, hostBypassOn = false;

    for (int index = 0; index < parameters.size(); ++index)
    {
        auto value = random.nextFloat();

        // Values are kept clear of the switches' thresholds, so which side they are on is certain.
        if (index == outputIndex)
        {
            value *= outputCeiling;
        }
        else if (index == ownBypassIndex)
        {
            ownBypassOn = random.nextFloat() < bypassChance;
            // Off values stay at most 0.98, so only an exact 1 turns the plug-in's own bypass on.
            value = ownBypassOn ? 1.0f : 0.98f * value;
        }
        else if (index == hostBypassIndex)
        {
            hostBypassOn = random.nextFloat() < bypassChance;
            // On values lie in 0.6..1 and off values in 0..0.4, both clear of 0.5.
            value = hostBypassOn ? 0.6f + 0.4f * value : 0.4f * value;
        }

        parameters[index]->setValue (value);
    }

    // Holds until the next automate(), so checkBlock uses it for every block in between.
    bypassed = ownBypassOn || hostBypassOn;
}

void AutomatedRun::processBlock (int numSamples)
{
    // For example, with nextAutomation at 0 and a 64-sample block, automate runs once and
    // nextAutomation steps 0, 32, 64. The next 64-sample block runs it again, however many
    // intervals it spans.
    if (samplesPlayed + numSamples > nextAutomation)
    {
        automate();

        while (nextAutomation < samplesPlayed + numSamples)
            nextAutomation += automationInterval;
    }

    input.setSize (numChannels, numSamples, false, false, true);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            input.setSample (channel, i, 8.0f * random.nextFloat() - 4.0f);

    // Only the copy is processed, so input stays as the reference for checkBlock.
    output.makeCopyOf (input, true);
    plugin.processBlock (output, midi);
    samplesPlayed += numSamples;

    checkBlock (input, output);
    // The block is counted under the bypass state that was in force while it played.
    ++(bypassed ? numBypassedBlocks : numShapedBlocks);
}

void AutomatedRun::checkBlock (const juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out)
{
    for (int channel = 0; channel < numChannels; ++channel)
    {
        for (int i = 0; i < out.getNumSamples(); ++i)
        {
            const auto x = in.getSample (channel, i);
            const auto y = out.getSample (channel, i);

            // The checks are in order, and each sample reports only the first one it fails.
            if (! std::isfinite (y))
                fail ("a sample that is not finite", channel, i, x, y);
            else if (std::fpclassify (y) == FP_SUBNORMAL)
                fail ("a subnormal sample", channel, i, x, y);
            else if (bypassed && y != x)
                fail ("a bypassed sample that changed", channel, i, x, y);
            else if (! bypassed && std::abs (y) > outputCeiling + gridAllowance)
                fail ("a shaped sample beyond the Output ceiling " + std::to_string (outputCeiling), channel,
                      i, x, y);
        }
    }
}

void AutomatedRun::fail (const std::string& what, int channel, int sample, float in, float out)
{
    // The post-increment lets only the first call, which sees 0, record its text.
    if (numFailures++ > 0)
        return;

    std::ostringstream text;
    text << what << ": block ending at sample " << samplesPlayed << ", channel " << channel << ", sample "
         << sample << ", in " << in << ", out " << out;
    firstFailure = text.str();
}
