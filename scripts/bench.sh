#!/usr/bin/env bash
# Builds the benchmarks (Release, in build/bench) and runs them: the audio path side by side with its
# literal baseline and its floor, and the editor's paint cost. Each benchmark runs in several
# repetitions, interleaved in random order; the summary at the end takes the fastest of each.
# Further arguments go to Google Benchmark, e.g. --benchmark_filter=512 or --benchmark_repetitions=15.
# Then setState of crafted states through the built QEL.vst3 (QELStateBenchmarks), per megabyte.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

build_dir=build/bench
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_BENCHMARKS=ON
cmake --build "$build_dir" --target QELBenchmarks QELStateBenchmarks -j "${QEL_BUILD_JOBS:-4}"

options=(--benchmark_repetitions=9 --benchmark_min_time=0.1 --benchmark_enable_random_interleaving=true
    --benchmark_display_aggregates_only=true)

echo "Machine: $(lscpu | sed -n 's/^Model name: *//p')"
# The editor benchmark creates components, so it runs under a virtual display when none is present.
run()
{
    if [ -z "${DISPLAY:-}" ] && command -v xvfb-run > /dev/null; then
        xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
    else
        "$@"
    fi
}
run "$build_dir/benchmarks/QELBenchmarks" "${options[@]}" "$@"
# One load of a state a repetition, each of names new to the module.
run "$build_dir/benchmarks/QELStateBenchmarks" --benchmark_repetitions=5 --benchmark_display_aggregates_only=true
