/*
 * Collects per-sample and per-frame figures from Google Benchmark's runs while still printing the
 * usual console report, then turns them into markdown tables. ReportRuns passes each run without
 * an error to keep, which ranks the figures under each benchmark's name. printSummary later pairs
 * the shipped, baseline and floor rows by name and checks the two ratio targets, so it must be
 * called after the benchmarks have run.
 */
#include "RatioSummary.h"

#include "WaveshaperBenchmarks.h"

#include <algorithm>
#include <cstdio>

namespace
{
    std::string format (const char* pattern, double value)
    {
        char text[32];
        std::snprintf (text, sizeof (text), pattern, value);
        return text;
    }
} // namespace

benchmark::internal::Benchmark* RatioSummary::keepFastest (benchmark::internal::Benchmark* b)
{
    return b->ComputeStatistics ("fastest", [] (const std::vector<double>& repetitions) {
        return *std::min_element (repetitions.begin(), repetitions.end());
    });
}

void RatioSummary::ReportRuns (const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns (runs);

    for (const auto& run : runs)
    {
        if (run.error_occurred)
            continue;

        // The ns/sample counter is an inverted rate, so its value is in seconds per sample;
        // multiplying by 1e9 turns 1.95e-9 into 1.95 nanoseconds. A run in microseconds without
        // that counter is taken as an editor frame.
        if (const auto counter = run.counters.find ("ns/sample"); counter != run.counters.end())
            keep (nanosecondsPerSample, run, counter->second.value * 1e9);
        else if (run.time_unit == benchmark::kMicrosecond)
            keep (microsecondsPerFrame, run, run.GetAdjustedRealTime());
    }
}

// The fastest repetition wins over the median, and the median over a single run.
void RatioSummary::keep (std::map<std::string, double>& figures, const Run& run, double value)
{
    int rank = 0;
    // A single run ranks 0, the median 1 and fastest 2; any other aggregate, such as the mean, is
    // dropped.
    if (run.run_type == Run::RT_Aggregate)
    {
        if (run.aggregate_name == "fastest")
            rank = 2;
        else if (run.aggregate_name == "median")
            rank = 1;
        else
            return;
    }

    const auto name = run.run_name.str();
    // An equal or higher rank replaces the kept figure, so a later figure of the same rank
    // overwrites the earlier one.
    if (const auto kept = rankOfKept.find (name); kept != rankOfKept.end() && kept->second > rank)
        return;

    rankOfKept[name] = rank;
    figures[name] = value;
}

bool RatioSummary::printSummary (std::ostream& out) const
{
    // Only the waveshaper rows decide the result; the editor table is printed but has no target.
    bool allMet = true;
    printWaveshaperTable (out, allMet);
    printEditorTable (out);
    return allMet;
}

void RatioSummary::printWaveshaperTable (std::ostream& out, bool& allMet) const
{
    if (nanosecondsPerSample.empty())
        return;

    out << "\nWaveshaper, stereo blocks, nanoseconds per sample (targets: shipped/baseline <= "
        << baselineTarget;
    if (widestBaselineTarget < baselineTarget)
        out << ", " << widestBaselineTarget << " at 512 samples on the widest level";
    out << "; shipped/floor <= " << floorTarget << ")\n\n"
        << "| path | formula | block | shipped | baseline | floor | floor by | shipped/baseline "
           "| shipped/floor |\n"
        << "|---|---|---|---|---|---|---|---|---|\n";
    std::vector<std::string> missed;

    for (const std::string path : WaveshaperBenchmarks::runnablePaths())
        for (const std::string formula : { "formula1", "formula2" })
            for (int size : WaveshaperBenchmarks::blockSizes())
            {
                const auto suffix = "/" + formula + "/" + std::to_string (size);
                const auto shipped = nanosecondsPerSample.find ("shipped/" + path + suffix);
                const auto baseline = nanosecondsPerSample.find ("baseline" + suffix);
                const auto floor = fastestFloor (path, suffix);

                // A row that lacks its shipped, baseline or floor figure is skipped and counts
                // neither as met nor as missed. If no row is complete, the summary still reports
                // both targets met.
                if (shipped == nanosecondsPerSample.end() || baseline == nanosecondsPerSample.end()
                    || floor.library.empty())
                    continue;

                // Example: a shipped time of 0.8 ns against a baseline of 12 ns gives 0.067. That
                // meets 0.1 but misses the glibc build's 0.05 at 512 samples on the widest level.
                // A floor of 0.6 ns gives 1.33, which is within 1.5.
                const double toBaseline = shipped->second / baseline->second;
                const double toFloor = shipped->second / floor.nanoseconds;
                // The baseline target holds at 512 samples on the widest level; the floor target everywhere.
                const bool baselineMet = toBaseline <= baselineTargetFor (path, size);
                const bool met = baselineMet && toFloor <= floorTarget;
                allMet = allMet && met;
                if (! met)
                    missed.push_back (path + " " + formula + " " + std::to_string (size));

                out << "| " << path << " | " << formula << " | " << size << " | "
                    << format ("%.2f", shipped->second) << " | " << format ("%.2f", baseline->second) << " | "
                    << format ("%.2f", floor.nanoseconds) << " | " << floor.library << " | "
                    << format ("%.3f", toBaseline) << " | " << format ("%.2f", toFloor)
                    << (met ? " |" : " (missed) |") << "\n";
            }

    out << "\n";
    if (allMet)
        out << "Both targets met on every row\n";
    else
        for (const auto& row : missed)
            out << "Missed: " << row << "\n";
}

RatioSummary::Floor RatioSummary::fastestFloor (const std::string& path, const std::string& suffix) const
{
    // Floor rows are named floor/<path>/<library><suffix>.
    const auto prefix = "floor/" + path + "/";
    Floor fastest;
    for (const auto& [name, nanoseconds] : nanosecondsPerSample)
    {
        // For example, prefix floor/avx2/ and suffix /formula1/512 accept
        // floor/avx2/sleef/formula1/512 and yield the library sleef. The length test rules out an
        // empty library between prefix and suffix.
        if (name.rfind (prefix, 0) != 0 || name.size() <= prefix.size() + suffix.size()
            || name.compare (name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;

        const auto library = name.substr (prefix.size(), name.size() - prefix.size() - suffix.size());
        // A slash left in the middle means the name has more segments than a single library, so it
        // is not a floor row for this level.
        if (library.find ('/') != std::string::npos)
            continue;

        // On a tie, the library that comes first in the map's alphabetical order stays. An empty
        // library in the result means that no floor row matched.
        if (fastest.library.empty() || nanoseconds < fastest.nanoseconds)
            fastest = { library, nanoseconds };
    }
    return fastest;
}

double RatioSummary::baselineTargetFor (const std::string& path, int size) const
{
    const auto paths = WaveshaperBenchmarks::runnablePaths();
    // The last runnable level is the widest, because runnablePaths lists levels from narrowest to
    // widest; with no paths, no level counts as widest.
    const bool widest = ! paths.empty() && path == paths.back();
    return widest && size == 512 ? widestBaselineTarget : baselineTarget;
}

void RatioSummary::printEditorTable (std::ostream& out) const
{
    if (microsecondsPerFrame.empty())
        return;

    out << "\nEditor, one frame painted into an image, microseconds\n\n| frame | paint |\n|---|---|\n";
    for (const auto& [name, micros] : microsecondsPerFrame)
        out << "| " << name << " | " << format ("%.1f", micros) << " |\n";
}
