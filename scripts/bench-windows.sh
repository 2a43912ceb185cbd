#!/usr/bin/env bash
# Cross-builds the benchmarks for Windows with MinGW-w64 (Release, in build/windows-bench) and runs them
# under Wine on a virtual display: the same rows as scripts/bench.sh, with the literal baseline on
# MinGW's own C runtime and the floor from Highway, the vector library that builds for Windows.
# Further arguments go to Google Benchmark, e.g. --benchmark_filter=512.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/setup-windows.sh --benchmark

build_dir=build/windows-bench
benchmark_prefix="$(realpath -m "${QEL_WINDOWS_BENCHMARK_DIR:-build/windows-benchmark-deps}")/prefix"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_BENCHMARKS=ON \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/MinGW-w64-x86_64.cmake" \
    -DJUCE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 \
    -DQEL_WINDOWS_DEPS_DIR="$(realpath -m "${QEL_WINDOWS_DEPS_DIR:-build/windows-deps}")" \
    -Dbenchmark_DIR="$benchmark_prefix/lib/cmake/benchmark"
cmake --build "$build_dir" --target QELBenchmarks -j "${QEL_BUILD_JOBS:-4}"

source scripts/wine-prefix.sh

echo "Machine: $(lscpu | sed -n 's/^Model name: *//p'), under $(/usr/lib/wine/wine64 --version)"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    /usr/lib/wine/wine64 wineboot --init > /dev/null 2>&1
    /usr/lib/wine/wineserver -w
    /usr/lib/wine/wine64 "$0" --benchmark_repetitions=9 --benchmark_min_time=0.1 \
        --benchmark_enable_random_interleaving=true --benchmark_display_aggregates_only=true \
        --benchmark_color=false "$@"
' "$build_dir/benchmarks/QELBenchmarks.exe" "$@"
