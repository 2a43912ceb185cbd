#include "NanRefusingParameter.h"

#include <cmath>

NanRefusingParameter::NanRefusingParameter (const juce::ParameterID& id, const juce::String& parameterName,
                                            float minimum, float maximum, float defaultValue)
    : juce::AudioParameterFloat (
        id, parameterName, { minimum, maximum, 0.01f }, defaultValue,
        juce::AudioParameterFloatAttributes()
            .withStringFromValueFunction (
                [this] (float number, int maximumLength) { return textOf (number, maximumLength); })
            .withValueFromStringFunction ([this] (const juce::String& text) { return valueOf (text); }))
    , lastNumber (defaultValue)
{
}

// The framework keeps its setValue to itself, so a NaN that it has stored is undone at once, through
// the same setValue; the store reads the value only after setValue has returned.
void NanRefusingParameter::valueChanged (float newValue)
{
    if (std::isnan (newValue))
        static_cast<juce::AudioProcessorParameter&> (*this).setValue (convertTo0to1 (lastNumber));
    else
        lastNumber = newValue;
}

// Two decimals, as the framework writes the values of a 0.01 grid; NaN is written as the value held.
juce::String NanRefusingParameter::textOf (float number, int maximumLength) const
{
    const juce::String text (std::isnan (number) ? get() : number, 2);
    return maximumLength > 0 ? text.substring (0, maximumLength) : text;
}

float NanRefusingParameter::valueOf (const juce::String& text) const
{
    const auto number = text.getFloatValue();
    return std::isnan (number) ? get() : number;
}
