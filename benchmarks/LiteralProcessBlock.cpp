/*
 * Reproduces the audio path literally as a measurement baseline. Parameters are read from the
 * processor's store and smoothed by this class's own ramps, and each sample is shaped with the C
 * runtime's sinf and tanhf.
 */
#include "LiteralProcessBlock.h"

#include "processor/ParameterIds.h"

#include <cmath>

LiteralProcessBlock::LiteralProcessBlock (ZarnAudioProcessor& processorToRead)
    : processor (processorToRead)
{
}

void LiteralProcessBlock::prepareToPlay (double sampleRate)
{
    for (auto* smoother : { &driveSmoother, &inputSmoother, &outputSmoother, &fmSmoother })
        smoother->reset (sampleRate, 0.0005);
}

void LiteralProcessBlock::processBlock (juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;
    auto& store = processor.parameters;

    const auto ins = processor.getTotalNumInputChannels();
    const auto outs = processor.getTotalNumOutputChannels();

    // Output channels that have no input are silenced; only the first ins channels are shaped
    // below.
    for (auto channel = ins; channel < outs; ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    driveSmoother.setTargetValue (store.getRawParameterValue (ParameterIds::drive)->load());
    inputSmoother.setTargetValue (store.getRawParameterValue (ParameterIds::input)->load());
    outputSmoother.setTargetValue (store.getRawParameterValue (ParameterIds::output)->load());
    fmSmoother.setTargetValue (store.getRawParameterValue (ParameterIds::fm)->load());

    const float D = driveSmoother.getNextValue();
    const float g = inputSmoother.getNextValue();
    const float O = outputSmoother.getNextValue();
    const float F = fmSmoother.getNextValue();
    const float c = 3.14159f;
    const float FD = F * D, Fc = F * c;

    for (auto channel = 0; channel < ins; ++channel)
    {
        auto* p = buffer.getWritePointer (channel);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float b = store.getRawParameterValue (ParameterIds::bypass)->load();
            // Written as not-below-one, so a NaN bypass value also skips the sample and leaves it
            // untouched.
            if (! (b < 1.0f))
                continue;

            const float x = p[i] * g;
            const float a = store.getRawParameterValue (ParameterIds::algo)->load();
            // A positive algo picks the second formula. Example for the first with D = 2, F = 1, g
            // = 1 and x = 0.5: tanhf(sinf(1.5708) × 2) ≈ tanhf(2) ≈ 0.964, which is then scaled by
            // O.
            const float y = a > 0.0f ? sinf ((FD / c) * tanhf (x * D)) : tanhf (sinf (Fc * x) * D);
            p[i] = y * O;
        }
    }
}
