/*
 * Loads the bundle this build produced through the framework's VST3 hosting code and drives it as
 * a host would. describeBuiltPlugin scans the bundle, and loadBuiltPlugin turns the first
 * description found into an instance. The other helpers set parameters on, and push constant
 * blocks through, an instance the caller has already prepared. The build supplies both paths as
 * compile-time definitions.
 */
#include "HostedPlugin.h"

#include <cmath>

namespace hostedplugin
{
    juce::File builtModuleFile()
    {
        return juce::File (QEL_VST3_MODULE_FILE);
    }

    juce::File builtBundle()
    {
        return juce::File (QEL_VST3_BUNDLE_DIR);
    }

    std::unique_ptr<juce::PluginDescription> describeBuiltPlugin()
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        // The scan is given the bundle directory, not the module binary inside it.
        format.findAllTypesForFile (found, builtBundle().getFullPathName());

        if (found.isEmpty())
            return nullptr;

        // Only the first type the scan reports is kept, copied so that it outlives the array that
        // owns the original.
        return std::make_unique<juce::PluginDescription> (*found.getFirst());
    }

    std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (double sampleRate, int blockSize)
    {
        const auto description = describeBuiltPlugin();

        if (description == nullptr)
            return nullptr;

        juce::VST3PluginFormat format;
        juce::String error;
        // On failure the framework returns null and fills error, which is not passed on, so the
        // caller sees only the null pointer.
        return format.createInstanceFromDescription (*description, sampleRate, blockSize, error);
    }

    void setNormalised (juce::AudioPluginInstance& plugin, int parameterIndex, float value)
    {
        // parameterIndex must be below the instance's parameter count; the index is not checked
        // here.
        plugin.getParameters()[parameterIndex]->setValue (value);
    }

    juce::AudioBuffer<float> processConstantBlocks (juce::AudioPluginInstance& plugin,
                                                    const std::vector<float>& channelLevels, int blockSize,
                                                    int numBlocks)
    {
        juce::AudioBuffer<float> buffer ((int) channelLevels.size(), blockSize);
        juce::MidiBuffer midi;

        for (int block = 0; block < numBlocks; ++block)
        {
            // The buffer is refilled before every block because processBlock overwrites it in
            // place.
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (channel),
                                                   channelLevels[(size_t) channel], blockSize);

            plugin.processBlock (buffer, midi);
        }

        return buffer;
    }

    int blocksToSettle (double sampleRate)
    {
        // For example, at 44100 Hz this gives floor(22.05) + 1 = 23 blocks.
        return (int) std::floor (0.0005 * sampleRate) + 1;
    }
} // namespace hostedplugin
