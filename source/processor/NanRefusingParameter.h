#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// A linear float parameter on a 0.01 grid that a NaN leaves as it was, whether it comes from the
// host, the controller, typed text or a saved state. The parameter store reads the value back after
// every change, so the raw values that the audio thread and the editor read never hold one.
// Infinities and values past 0..1 are clamped by the range, as for any float parameter.
class NanRefusingParameter : public juce::AudioParameterFloat
{
public:
    NanRefusingParameter (const juce::ParameterID& id, const juce::String& parameterName, float minimum,
                          float maximum, float defaultValue);

protected:
    void valueChanged (float newValue) override;

private:
    juce::String textOf (float number, int maximumLength) const;
    float valueOf (const juce::String& text) const;

    // The last value that was a number.
    std::atomic<float> lastNumber;
};
