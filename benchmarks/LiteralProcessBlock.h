#pragma once

#include "processor/ZarnAudioProcessor.h"

// The audio path read word for word, kept as the baseline of the measurements: every sample looks up
// "bypass" and "button" by ID in the processor's store and calls the C runtime's sinf and tanhf.
// It keeps smoothers of its own, stepped once per block like the processor's.
class LiteralProcessBlock
{
public:
    explicit LiteralProcessBlock (ZarnAudioProcessor& processorToRead);

    void prepareToPlay (double sampleRate);
    void processBlock (juce::AudioBuffer<float>& buffer);

private:
    ZarnAudioProcessor& processor;

    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    Smoother driveSmoother, inputSmoother, outputSmoother, fmSmoother;
};
