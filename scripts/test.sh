#!/usr/bin/env bash
# Builds and runs every test. Tests that open windows run under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

build_dir=build/tests
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQEL_BUILD_TESTS=ON
cmake --build "$build_dir"

cd "$build_dir"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 600 "$@"

# The sanitizer builds: the tests under ASan+UBSan and under TSan, and a bounded fuzz run of the
# state reader. QEL_SKIP_SANITIZERS=1 leaves them out of a quick local run.
cd - >/dev/null
if [ "${QEL_SKIP_SANITIZERS:-0}" != 1 ]; then
    ./scripts/test-sanitizers.sh
fi
