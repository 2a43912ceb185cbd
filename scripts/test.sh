#!/usr/bin/env bash
# Builds and runs every test. Tests that open windows run under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

# Every tracked C++ file is laid out as .clang-format says; a file that differs fails the run.
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run -Werror

build_dir=build/tests
# The benchmarks are built too, so that they keep compiling; scripts/bench.sh runs them.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQEL_BUILD_TESTS=ON -DQEL_BUILD_BENCHMARKS=ON
cmake --build "$build_dir"

(cd "$build_dir" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 600 "$@")

# A full run (no ctest arguments) goes on with the sanitizer builds (the tests under ASan+UBSan and
# under TSan, and a bounded fuzz run of the state reader), then cross-builds the Windows module and
# runs its checks under Wine. QEL_SKIP_SANITIZERS=1 and QEL_SKIP_WINDOWS=1 leave them out.
if [ $# -eq 0 ] && [ "${QEL_SKIP_SANITIZERS:-0}" != 1 ]; then
    ./scripts/test-sanitizers.sh
fi
if [ $# -eq 0 ] && [ "${QEL_SKIP_WINDOWS:-0}" != 1 ]; then
    ./scripts/test-windows.sh
fi
