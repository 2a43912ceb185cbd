#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>

// Plays random audio through a prepared hosted plug-in while automating every one of its host
// parameters at random, as a busy host session would, and checks each output sample:
// - finite, and never subnormal;
// - while either bypass is on (the plug-in's own at 1, or the host's), exactly the input;
// - otherwise within the highest Output that the run allows.
// The randomness is seeded, so a run is the same every time.
class AutomatedRun
{
public:
    // The host's automation moves every parameter once per this many samples; the framework hands a
    // plug-in one value per parameter and block, so in a longer block the last one counts.
    static constexpr int automationInterval = 32;

    AutomatedRun (juce::AudioPluginInstance& plugin, int numChannels, juce::int64 seed);

    // One block of numSamples random input samples, automation first where it falls due.
    void processBlock (int numSamples);

    int getNumFailures() const { return numFailures; }
    const std::string& getFirstFailure() const { return firstFailure; }
    int getNumShapedBlocks() const { return numShapedBlocks; }
    int getNumBypassedBlocks() const { return numBypassedBlocks; }

private:
    void automate();
    void checkBlock (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output);
    void fail (const std::string& what, int channel, int sample, float in, float out);

    juce::AudioPluginInstance& plugin;
    const int numChannels;
    juce::Random random;

    float outputCeiling = 1.0f; // normalised, which for Output is its value
    bool bypassed = false;
    juce::int64 samplesPlayed = 0;
    juce::int64 nextAutomation = 0;

    juce::AudioBuffer<float> input, output;
    juce::MidiBuffer midi;

    int numFailures = 0, numShapedBlocks = 0, numBypassedBlocks = 0;
    std::string firstFailure;
};
