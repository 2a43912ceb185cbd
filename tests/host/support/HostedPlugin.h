#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// Loading and driving the built bundle as a VST3 host does, through the framework's hosting code.
namespace hostedplugin
{
    // The bundle QEL.vst3 and its module binary, as this build made them.
    juce::File builtBundle();
    juce::File builtModuleFile();

    // The effect's description, as a host's scan of the bundle finds it; null if the scan finds none.
    std::unique_ptr<juce::PluginDescription> describeBuiltPlugin();

    // A new instance of the effect, not yet prepared; null if it cannot be loaded.
    std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (double sampleRate = 44100.0,
                                                                int blockSize = 64);

    // Sets a parameter as host automation does: the plug-in receives it with the next block,
    // through the parameter changes of its process call.
    void setNormalised (juce::AudioPluginInstance& plugin, int parameterIndex, float value);

    // Runs numBlocks blocks of blockSize samples through the prepared plug-in, every channel holding
    // its constant from channelLevels in each block, and returns the last block as processed.
    juce::AudioBuffer<float> processConstantBlocks (juce::AudioPluginInstance& plugin,
                                                    const std::vector<float>& channelLevels, int blockSize,
                                                    int numBlocks);

    // The processor's smoothers take floor(0.0005 * rate) blocks to reach a new value; this many
    // blocks and more see every parameter change in full.
    int blocksToSettle (double sampleRate);
} // namespace hostedplugin
