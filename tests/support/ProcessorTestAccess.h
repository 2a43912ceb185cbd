/*
 * Gives the tests the processor's four linear smoothers by reference, and lets them read or
 * replace its waveshaper kernel.
 */
#pragma once

#include "processor/ZarnAudioProcessor.h"
#include "processor/dsp/WaveshaperKernel.h"

// The one door of the tests into the processor's private smoothers.
struct ZarnAudioProcessorTestAccess
{
    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    static Smoother& drive (ZarnAudioProcessor& p) { return p.driveSmoother; }
    static Smoother& input (ZarnAudioProcessor& p) { return p.inputSmoother; }
    static Smoother& output (ZarnAudioProcessor& p) { return p.outputSmoother; }
    static Smoother& fm (ZarnAudioProcessor& p) { return p.fmSmoother; }

    static const WaveshaperKernel& kernel (ZarnAudioProcessor& p) { return *p.kernel; }
    // Only the address is stored, so k must outlive every block the processor runs with it.
    static void useKernel (ZarnAudioProcessor& p, const WaveshaperKernel& k) { p.kernel = &k; }
};
