/*
 * Owns a processor for the processor tests. set takes a plain parameter value, converts it to the
 * normalised range and notifies the host. prepare must run before any block is processed. settle
 * and processOne then push short stereo blocks through processBlock with an empty MIDI buffer.
 */
#pragma once

#include "processor/ParameterIds.h"
#include "processor/ZarnAudioProcessor.h"

#include <gtest/gtest.h>

// Helpers shared by the processor tests: set parameters by value and run blocks.
struct ProcessorFixture : ::testing::Test
{
    ZarnAudioProcessor processor;
    juce::MidiBuffer midi;

    void set (const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    float raw (const char* id) { return processor.parameters.getRawParameterValue (id)->load(); }

    void prepare (double sampleRate = 44100.0, int blockSize = 512)
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    // Runs enough blocks for every ramp to reach its target.
    void settle()
    {
        juce::AudioBuffer<float> scratch (2, 1);
        // Each block is one sample long, so 200 samples pass in all.
        for (int i = 0; i < 200; ++i)
        {
            scratch.clear();
            processor.processBlock (scratch, midi);
        }
    }

    float processOne (float sample)
    {
        juce::AudioBuffer<float> buffer (2, 1);
        buffer.setSample (0, 0, sample);
        buffer.setSample (1, 0, sample);
        processor.processBlock (buffer, midi);
        // Only the left channel is returned, and the right was given the same input.
        return buffer.getSample (0, 0);
    }
};
