/*
 * Runs the waveshaper and editor benchmarks under a reporter that also gathers their figures, then
 * prints its ratio tables.
 */
#include "EditorPaintBenchmarks.h"
#include "RatioSummary.h"
#include "WaveshaperBenchmarks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main (int argc, char** argv)
{
    // The processor's parameter store and the editor need the framework's message manager.
    juce::ScopedJuceInitialiser_GUI juce;

    WaveshaperBenchmarks::registerAll();
    EditorPaintBenchmarks::registerAll();

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    RatioSummary summary;
    benchmark::RunSpecifiedBenchmarks (&summary);
    // Printed only after every run has been reported, because each table row pairs figures from
    // different benchmarks.
    summary.printSummary (std::cout);
    benchmark::Shutdown();
    return 0;
}
