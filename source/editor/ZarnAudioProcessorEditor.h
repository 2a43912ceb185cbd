#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class ZarnAudioProcessor;

class ZarnAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit ZarnAudioProcessorEditor (ZarnAudioProcessor&);
    ~ZarnAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    ZarnAudioProcessor& audioProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZarnAudioProcessorEditor)
};
