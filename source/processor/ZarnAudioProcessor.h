#pragma once

#include "HostBlockPieces.h"
#include "LockedDestruction.h"
#include "processor/dsp/Waveshaper.h"

#include <juce_audio_processors/juce_audio_processors.h>

struct WaveshaperKernel;

// Its first base holds the message thread's lock while it is destroyed (see the destructor).
class ZarnAudioProcessor : private LockedDestruction, public juce::AudioProcessor
{
public:
    ZarnAudioProcessor();
    ~ZarnAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    juce::AudioProcessorValueTreeState parameters;

private:
    friend struct ZarnAudioProcessorTestAccess;

    void updateSmootherTargets();
    Waveshaper::BlockValues nextBlockValues();
    void keepParametersTheTreeDoesNotName (juce::ValueTree& tree) const;

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> driveSmoother;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> fmSmoother;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> outputSmoother;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> inputSmoother;

    // Looked up once: every read on the audio thread is then a single atomic load.
    std::atomic<float>& driveValue;
    std::atomic<float>& inputValue;
    std::atomic<float>& outputValue;
    std::atomic<float>& fmValue;
    std::atomic<float>& algoValue;
    std::atomic<float>& bypassValue;

    // The values of the block being processed. A host block that the VST3 layer hands over in pieces
    // keeps its first piece's values for the later pieces: the ramps step once per host block.
    Waveshaper::BlockValues blockValues;
    HostBlockPieces hostBlockPieces;

    // The waveshaper build for this machine's instruction set, chosen here rather than per block.
    const WaveshaperKernel* kernel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZarnAudioProcessor)
};
