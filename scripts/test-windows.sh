#!/usr/bin/env bash
# Cross-builds the Windows module and its tests, then runs them under Wine on a virtual X display:
# the in-process tests (QELTests.exe) and our own VST3 host loading QEL.vst3 (QELWindowsHostTests.exe).
# Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/build-windows.sh -DQEL_BUILD_TESTS=ON

source scripts/wine-prefix.sh

cd build/windows
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    /usr/lib/wine/wine64 wineboot --init > /dev/null 2>&1
    /usr/lib/wine/wineserver -w
    ctest --output-on-failure --timeout 600 "$@"
' ctest "$@"
