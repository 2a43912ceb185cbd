#include "ZarnAudioProcessor.h"

#include "NanRefusingParameter.h"
#include "ParameterIds.h"
#include "editor/ZarnAudioProcessorEditor.h"
#include "processor/dsp/WaveshaperKernel.h"
#include "processor/state/StateBlobReader.h"

#include <cmath>

namespace
{
    struct ParameterRow
    {
        const char* id;
        const char* name;
        float minimum, maximum, defaultValue;
    };

    // Host order. All six are plain linear floats on a 0.01 grid, the two switches included.
    constexpr ParameterRow parameterRows[] = {
        { ParameterIds::drive, "Drive", 1.0f, 10.0f, 1.0f },
        { ParameterIds::input, "Input", 0.0f, 1.75f, 0.88f },
        { ParameterIds::output, "Output", 0.0f, 1.0f, 1.0f },
        { ParameterIds::fm, "FM", 1.0f, 18.0f, 1.0f },
        { ParameterIds::algo, "Algo", 0.0f, 1.0f, 0.0f },
        { ParameterIds::bypass, "Bypass", 0.0f, 1.0f, 0.0f },
    };

    // Whether the store will find the parameter in the tree: it matches any child whose "id", as
    // text, is the parameter's ID. (Comparing the values themselves would not do: the number 0 and
    // false equal any text that reads as 0 or false.)
    bool namesParameter (const juce::ValueTree& tree, const juce::String& id)
    {
        const juce::Identifier idProperty ("id");

        for (const auto& child : tree)
            if (child[idProperty].toString() == id)
                return true;

        return false;
    }

    bool isParameterId (const juce::String& id)
    {
        for (const auto& row : parameterRows)
            if (id == row.id)
                return true;

        return false;
    }

    // A value that the store would read (as a float) as NaN or an infinity is no value: the children
    // that hold one for a parameter go, and the parameter keeps its value, as for a partial tree.
    void dropValuesThatAreNoNumbers (juce::ValueTree& tree)
    {
        const juce::Identifier idProperty ("id"), valueProperty ("value");

        for (auto index = tree.getNumChildren(); --index >= 0;)
        {
            const auto child = tree.getChild (index);

            if (child.hasProperty (valueProperty) && ! std::isfinite ((float) child[valueProperty])
                && isParameterId (child[idProperty].toString()))
                tree.removeChild (index, nullptr);
        }
    }

    std::atomic<float>& rawValue (juce::AudioProcessorValueTreeState& store, const char* id)
    {
        auto* value = store.getRawParameterValue (id);
        jassert (value != nullptr);
        return *value;
    }
} // namespace

ZarnAudioProcessor::ZarnAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , parameters (*this, nullptr, juce::Identifier ("Param"), createParameterLayout())
    , driveValue (rawValue (parameters, ParameterIds::drive))
    , inputValue (rawValue (parameters, ParameterIds::input))
    , outputValue (rawValue (parameters, ParameterIds::output))
    , fmValue (rawValue (parameters, ParameterIds::fm))
    , algoValue (rawValue (parameters, ParameterIds::algo))
    , bypassValue (rawValue (parameters, ParameterIds::bypass))
    , kernel (&WaveshaperKernel::best())
{
    HostBlockPieces::noteCreated (hostBlockPieces);
}

// The framework's message thread runs the parameter store's timer and may be in it now; nothing of
// this processor may go while it can still call in.
ZarnAudioProcessor::~ZarnAudioProcessor()
{
    lockForDestruction();
}

juce::AudioProcessorValueTreeState::ParameterLayout ZarnAudioProcessor::createParameterLayout()
{
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> list;

    for (const auto& row : parameterRows)
    {
        list.push_back (std::make_unique<NanRefusingParameter> (juce::ParameterID (row.id, 0), row.name,
                                                                row.minimum, row.maximum, row.defaultValue));
    }

    return { list.begin(), list.end() };
}

const juce::String ZarnAudioProcessor::getName() const
{
    return "QEL";
}

void ZarnAudioProcessor::prepareToPlay (double sampleRate, int)
{
    for (auto* smoother : { &driveSmoother, &fmSmoother, &outputSmoother, &inputSmoother })
        smoother->reset (sampleRate, 0.0005);
}

void ZarnAudioProcessor::releaseResources() {}

void ZarnAudioProcessor::updateSmootherTargets()
{
    driveSmoother.setTargetValue (driveValue.load());
    inputSmoother.setTargetValue (inputValue.load());
    outputSmoother.setTargetValue (outputValue.load());
    fmSmoother.setTargetValue (fmValue.load());
}

void ZarnAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numInputs = getTotalNumInputChannels();
    const auto numOutputs = getTotalNumOutputChannels();
    const auto numSamples = buffer.getNumSamples();

    for (auto channel = numInputs; channel < numOutputs; ++channel)
        buffer.clear (channel, 0, numSamples);

    if (! hostBlockPieces.isContinuingHostBlock())
        blockValues = nextBlockValues();

    for (auto channel = 0; channel < numInputs; ++channel)
        kernel->processChannel (buffer.getWritePointer (channel), numSamples, blockValues, bypassValue,
                                algoValue);
}

Waveshaper::BlockValues ZarnAudioProcessor::nextBlockValues()
{
    updateSmootherTargets();

    // One smoother step per block, not per sample.
    const auto drive = driveSmoother.getNextValue();
    const auto input = inputSmoother.getNextValue();
    const auto output = outputSmoother.getNextValue();
    const auto fm = fmSmoother.getNextValue();
    return Waveshaper::cook (drive, input, output, fm);
}

double ZarnAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool ZarnAudioProcessor::acceptsMidi() const
{
    return false;
}

bool ZarnAudioProcessor::producesMidi() const
{
    return false;
}

bool ZarnAudioProcessor::isMidiEffect() const
{
    return false;
}

juce::AudioProcessorEditor* ZarnAudioProcessor::createEditor()
{
    return new ZarnAudioProcessorEditor (*this);
}

bool ZarnAudioProcessor::hasEditor() const
{
    return true;
}

int ZarnAudioProcessor::getNumPrograms()
{
    return 1;
}

int ZarnAudioProcessor::getCurrentProgram()
{
    return 0;
}

void ZarnAudioProcessor::setCurrentProgram (int) {}

const juce::String ZarnAudioProcessor::getProgramName (int index)
{
    // VST3 hosts list the one program; validators reject a program without a name.
    return index == 0 ? "Default" : juce::String();
}

void ZarnAudioProcessor::changeProgramName (int, const juce::String&) {}

void ZarnAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The store copies parameter changes into its tree only on its own timer; copyState brings the
    // tree up to date first, so a save right after a change does not lose it.
    juce::MemoryOutputStream stream (destData, true);
    parameters.copyState().writeToStream (stream);
}

void ZarnAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    auto tree = StateBlobReader::read (data, static_cast<size_t> (sizeInBytes));

    if (! tree.isValid())
        return;

    dropValuesThatAreNoNumbers (tree);
    keepParametersTheTreeDoesNotName (tree);
    parameters.replaceState (tree);
}

// The store would give a parameter that the restored tree does not name its default; a partial
// preset must leave such parameters where they are. So they go in with their current values, in
// the order and form in which the store itself would have appended them.
void ZarnAudioProcessor::keepParametersTheTreeDoesNotName (juce::ValueTree& tree) const
{
    juce::StringArray ids;
    for (const auto& row : parameterRows)
        ids.add (row.id);
    ids.sort (false);

    for (const auto& id : ids)
    {
        if (namesParameter (tree, id))
            continue;

        juce::ValueTree child ("PARAM");
        child.setProperty ("id", id, nullptr);
        child.setProperty ("value", parameters.getRawParameterValue (id)->load(), nullptr);
        tree.appendChild (child, nullptr);
    }
}

bool ZarnAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return output == layouts.getMainInputChannelSet();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ZarnAudioProcessor();
}
