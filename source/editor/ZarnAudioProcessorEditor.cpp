#include "ZarnAudioProcessorEditor.h"

#include "processor/ZarnAudioProcessor.h"

ZarnAudioProcessorEditor::ZarnAudioProcessorEditor (ZarnAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , audioProcessor (p)
{
    setSize (400, 400);
}

ZarnAudioProcessorEditor::~ZarnAudioProcessorEditor() = default;

void ZarnAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.brighter (0.14f));
}

void ZarnAudioProcessorEditor::resized()
{
}
