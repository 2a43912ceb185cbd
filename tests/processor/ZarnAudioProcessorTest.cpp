/*
 * Pins the processor's fixed answers: name, its one program, MIDI flags, editor size, buses, the
 * six parameters with ranges, defaults and text, the layout of the state tree, and the state of
 * the smoothers in a new processor. Each test builds its own processor.
 * ZarnAudioProcessorTestAccess, used as Access, reaches the four smoothers for the last test.
 */
#include "support/ProcessorFixture.h"
#include "support/ProcessorTestAccess.h"

#include <memory>

using Access = ZarnAudioProcessorTestAccess;

TEST (ProcessorIdentity, FixedAnswers)
{
    ZarnAudioProcessor p;
    EXPECT_EQ (p.getName(), "QEL");
    EXPECT_EQ (p.getNumPrograms(), 1);
    // There is only program 0. Selecting 3 leaves 0 current, and renaming is ignored, so the name
    // stays "Default".
    p.setCurrentProgram (3);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (5), "");
    p.changeProgramName (0, "Renamed");
    EXPECT_EQ (p.getProgramName (0), "Default");
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_FALSE (p.supportsDoublePrecisionProcessing());
    // The host is given no bypass parameter, although the list holds a float parameter with id
    // "bypass".
    EXPECT_EQ (p.getBypassParameter(), nullptr);
}

TEST (ProcessorIdentity, CreateEditorGivesANewEditorEachTime)
{
    ZarnAudioProcessor p;
    // Each editor is owned by a unique_ptr and deleted at the end of the test.
    std::unique_ptr<juce::AudioProcessorEditor> first (p.createEditor());
    std::unique_ptr<juce::AudioProcessorEditor> second (p.createEditor());
    EXPECT_NE (first.get(), second.get());
    EXPECT_EQ (first->getWidth(), 400);
    EXPECT_EQ (first->getHeight(), 400);
}

TEST (ProcessorBuses, OneStereoInputAndOutputEnabled)
{
    ZarnAudioProcessor p;
    ASSERT_EQ (p.getBusCount (true), 1);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getBus (true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (p.getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (p.getBus (true, 0)->isEnabled());
    EXPECT_TRUE (p.getBus (false, 0)->isEnabled());
}

TEST (ProcessorBuses, AcceptsOnlyMonoToMonoAndStereoToStereo)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool accepted;
    };
    // Only matching mono or stereo pairs are accepted. Mixed widths, surround, and a disabled bus
    // on either side are all refused.
    const Case cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::stereo(), Set::create5point1(), false },
        { Set::stereo(), Set::disabled(), false },
        { Set::disabled(), Set::stereo(), false },
    };

    ZarnAudioProcessor p;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (ProcessorParameters, SixParametersInHostOrderWithRangesAndDefaults)
{
    struct Row
    {
        const char* id;
        const char* name;
        float minimum, maximum, defaultValue, normalisedDefault;
        const char* defaultText;
    };
    // Rows are in the order getParameters returns. The normalised default is (default − minimum) /
    // (maximum − minimum), for example 0.88 / 1.75 ≈ 0.503 for amp.
    const Row rows[] = {
        { "dissl", "Drive", 1.0f, 10.0f, 1.0f, 0.0f, "1.00" },
        { "amp", "Input", 0.0f, 1.75f, 0.88f, 0.88f / 1.75f, "0.88" },
        { "make", "Output", 0.0f, 1.0f, 1.0f, 1.0f, "1.00" },
        { "d3", "FM", 1.0f, 18.0f, 1.0f, 0.0f, "1.00" },
        { "button", "Algo", 0.0f, 1.0f, 0.0f, 0.0f, "0.00" },
        { "bypass", "Bypass", 0.0f, 1.0f, 0.0f, 0.0f, "0.00" },
    };

    ZarnAudioProcessor p;
    const auto& params = p.getParameters();
    ASSERT_EQ (params.size(), 6);

    for (int i = 0; i < 6; ++i)
    {
        const auto& row = rows[i];
        // Every parameter must be an AudioParameterFloat, or the loop stops at its ASSERT.
        auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (params[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), row.id);
        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->range.start, row.minimum);
        EXPECT_EQ (parameter->range.end, row.maximum);
        // A step of 0.01 and a linear skew give the two-decimal text checked below.
        EXPECT_FLOAT_EQ (parameter->range.interval, 0.01f);
        EXPECT_EQ (parameter->range.skew, 1.0f);
        const juce::AudioProcessorParameter& hostView = *parameter;
        EXPECT_NEAR (hostView.getDefaultValue(), row.normalisedDefault, 1e-6);
        // The store's raw value is in real units, not normalised ones.
        EXPECT_EQ (p.parameters.getRawParameterValue (row.id)->load(), row.defaultValue);
        EXPECT_EQ (hostView.getText (hostView.getValue(), 100), row.defaultText);
        EXPECT_EQ (parameter->getLabel(), "");
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isDiscrete());
        EXPECT_FALSE (parameter->isBoolean());
    }

    uint32_t ampBits;
    const float ampDefault = p.parameters.getRawParameterValue ("amp")->load();
    // memcpy reads the float's bits without breaking aliasing rules.
    std::memcpy (&ampBits, &ampDefault, sizeof ampBits);
    // Compares exact bits, so a default off by the last bit fails where a float comparison might
    // pass.
    EXPECT_EQ (ampBits, 0x3F6147AEu);
}

TEST (ProcessorParameters, HalfwayFromTheHostSnapsToTheGrid)
{
    struct Row
    {
        const char* id;
        float expected;
    };
    // Halfway is minimum + 0.5 × span, snapped to the 0.01 grid. For dissl that is 1 + 4.5 = 5.5,
    // for d3 1 + 8.5 = 9.5, and amp's 0.875 becomes 0.88.
    const Row rows[] = { { "amp", 0.88f }, { "dissl", 5.5f },  { "d3", 9.5f },
                         { "make", 0.5f }, { "button", 0.5f }, { "bypass", 0.5f } };

    ZarnAudioProcessor p;
    for (const auto& row : rows)
    {
        p.parameters.getParameter (row.id)->setValueNotifyingHost (0.5f);
        EXPECT_FLOAT_EQ (p.parameters.getRawParameterValue (row.id)->load(), row.expected) << row.id;
    }
}

TEST (ProcessorParameters, TypedTextIsReadAsADecimalNumber)
{
    ZarnAudioProcessor p;
    auto* drive = p.parameters.getParameter ("dissl");
    EXPECT_FLOAT_EQ (drive->convertFrom0to1 (drive->getValueForText ("7.25")), 7.25f);
}

TEST (ProcessorParameters, StateTreeHasOneChildPerParameterInIdOrder)
{
    ZarnAudioProcessor p;
    const auto& state = p.parameters.state;
    EXPECT_EQ (state.getType().toString(), "Param");
    EXPECT_EQ (state.getNumProperties(), 0);

    // Children are sorted by id, not in host order. Each holds its parameter's default.
    const char* ids[] = { "amp", "button", "bypass", "d3", "dissl", "make" };
    const float values[] = { 0.88f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f };
    ASSERT_EQ (state.getNumChildren(), 6);

    for (int i = 0; i < 6; ++i)
    {
        const auto child = state.getChild (i);
        EXPECT_EQ (child.getType().toString(), "PARAM");
        // Each child holds "id" first and "value" second.
        EXPECT_EQ (child.getPropertyName (0).toString(), "id");
        EXPECT_EQ (child.getPropertyName (1).toString(), "value");
        EXPECT_EQ (child["id"].toString(), ids[i]);
        EXPECT_FLOAT_EQ ((float) child["value"], values[i]);
    }
}

TEST (ProcessorSmoothers, NewProcessorHoldsZeroWithNoRamp)
{
    ZarnAudioProcessor p;
    // The smoothers start at zero, not at the parameter defaults, and do not ramp until something
    // sets them.
    for (auto* s : { &Access::drive (p), &Access::input (p), &Access::output (p), &Access::fm (p) })
    {
        EXPECT_EQ (s->getCurrentValue(), 0.0f);
        EXPECT_EQ (s->getTargetValue(), 0.0f);
        EXPECT_FALSE (s->isSmoothing());
    }
}
