#!/usr/bin/env bash
# Cross-builds QEL.vst3 for Windows x86-64 with MinGW-w64 (Release) into build/windows. Extra
# arguments go to CMake (scripts/test-windows.sh adds the tests with -DQEL_BUILD_TESTS=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/setup-windows.sh

build_dir=build/windows
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_TESTS=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/MinGW-w64-x86_64.cmake" \
    -DJUCE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 \
    -DQEL_WINDOWS_DEPS_DIR="$(realpath -m "${QEL_WINDOWS_DEPS_DIR:-build/windows-deps}")" \
    "$@"
cmake --build "$build_dir" -j "${QEL_BUILD_JOBS:-4}"

echo "Built $build_dir/QEL_artefacts/Release/VST3/QEL.vst3"
