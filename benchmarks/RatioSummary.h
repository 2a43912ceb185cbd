#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>

// The console report of Google Benchmark, plus a summary printed after the run: nanoseconds per sample
// of the shipped path, the literal baseline and the floor side by side, with the ratios shipped ÷ baseline
// and shipped ÷ floor, and the editor's paint cost per frame.
//
// Where a benchmark ran repeatedly, the summary takes its fastest repetition: on a machine shared with
// other work, the least-disturbed repetition is the closest to the code's own cost. Run with random
// interleaving so that every variant meets the same disturbances.
class RatioSummary : public benchmark::ConsoleReporter
{
public:
    // Targets: shipped ÷ baseline on every row, tighter at 512 samples on the widest level, and
    // shipped ÷ floor on every row. The Windows build (MinGW's C runtime) has only the every-row one.
    static constexpr double baselineTarget = 0.1;
#if defined(__GLIBC__)
    static constexpr double widestBaselineTarget = 0.05;
#else
    static constexpr double widestBaselineTarget = baselineTarget;
#endif
    static constexpr double floorTarget = 1.5;

    // Adds the statistic "fastest" (the least time of the repetitions) to a benchmark.
    static benchmark::internal::Benchmark* keepFastest (benchmark::internal::Benchmark* b);

    void ReportRuns (const std::vector<Run>& runs) override;

    // Prints the tables; returns true when every shipped row meets both targets.
    bool printSummary (std::ostream& out) const;

private:
    void printWaveshaperTable (std::ostream& out, bool& allMet) const;
    void printEditorTable (std::ostream& out) const;

    struct Floor
    {
        std::string library;
        double nanoseconds = 0.0;
    };

    // The fastest library's bare functions for a level, at a formula and block size ("/formula1/512").
    Floor fastestFloor (const std::string& path, const std::string& suffix) const;
    double baselineTargetFor (const std::string& path, int size) const;

    void keep (std::map<std::string, double>& figures, const Run& run, double value);

    std::map<std::string, double> nanosecondsPerSample;
    std::map<std::string, double> microsecondsPerFrame;
    std::map<std::string, int> rankOfKept;
};
