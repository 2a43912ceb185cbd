/*
 * Checks that NanRefusingParameter ignores a NaN normalised value, clamps infinities and values
 * past 0 or 1 to the range's ends, and answers NaN or "nan" text with the current value. The Drive
 * fixture builds one parameter over 1 to 10, set to 3.7. It reaches the parameter through a
 * base-class reference, so each call dispatches the way a host's call would. The last test repeats
 * the NaN check for every id through the processor's store.
 */
#include "processor/NanRefusingParameter.h"
#include "support/ProcessorFixture.h"

#include <limits>
#include <utility>

namespace
{
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();

    // Drive's range, at 3.7; seen as the host and the store see it.
    struct Drive
    {
        // Normalised 3.7 on 1 to 10 is (3.7 − 1) / 9 = 0.3, which the first test reads back.
        Drive() { hostView.setValue (parameter.convertTo0to1 (3.7f)); }

        NanRefusingParameter parameter { juce::ParameterID ("dissl", 0), "Drive", 1.0f, 10.0f, 1.0f };
        // A reference to the base class, so setValue, getText and getValueForText go through the
        // virtual overrides.
        juce::AudioProcessorParameter& hostView = parameter;
    };
} // namespace

TEST (NanRefusingParameter, NanLeavesTheValueAsItWas)
{
    Drive drive;
    drive.hostView.setValue (notANumber);
    EXPECT_FLOAT_EQ (drive.parameter.get(), 3.7f);
    drive.hostView.setValueNotifyingHost (notANumber);
    EXPECT_FLOAT_EQ (drive.parameter.get(), 3.7f);
    EXPECT_FLOAT_EQ (drive.hostView.getValue(), 0.3f);
}

TEST (NanRefusingParameter, InfinitiesAndValuesPastTheEndsAreClamped)
{
    // Each pair is a normalised value and the real value it must land on. Past either end it lands
    // exactly on 10 or 1, so the loop compares with EXPECT_EQ.
    const std::pair<float, float> cases[] = {
        { infinity, 10.0f }, { -infinity, 1.0f }, { 1.5f, 10.0f }, { -0.5f, 1.0f }
    };

    for (const auto& [normalised, expected] : cases)
    {
        Drive drive;
        drive.hostView.setValue (normalised);
        EXPECT_EQ (drive.parameter.get(), expected) << normalised;
    }
}

TEST (NanRefusingParameter, TextThatReadsAsNanGivesTheCurrentValue)
{
    Drive drive;
    for (const auto* text : { "nan", "NaN", "-nan" })
        EXPECT_EQ (drive.hostView.getValueForText (text), drive.hostView.getValue()) << text;

    // Ordinary text must still parse after the NaN spellings are refused.
    EXPECT_FLOAT_EQ (drive.parameter.convertFrom0to1 (drive.hostView.getValueForText ("7.25")), 7.25f);
}

TEST (NanRefusingParameter, TextOfNanIsTheCurrentValuesText)
{
    Drive drive;
    EXPECT_EQ (drive.hostView.getText (notANumber, 100), "3.70");
    EXPECT_EQ (drive.hostView.getText (0.0f, 100), "1.00");
    // With a maximum length of 3, the text of the top value is cut to "10.".
    EXPECT_EQ (drive.hostView.getText (1.0f, 3), "10.");
}

// Through the store, as the framework, the editor and a restored state set them.
TEST_F (ProcessorFixture, NanLeavesEveryRawValueAsItWas)
{
    for (auto* id : ParameterIds::all)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (0.5f);
        // Half the range is a value that a NaN could visibly overwrite.
        const auto before = raw (id);
        parameter->setValueNotifyingHost (notANumber);
        EXPECT_EQ (raw (id), before) << id;
    }
}
