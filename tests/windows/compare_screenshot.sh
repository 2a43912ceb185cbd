#!/usr/bin/env bash
# Compares the editor window that the Windows host saved with the Linux editor at the same
# (default) settings. Passes when at most MAX pixels differ by more than 10 %, a tolerance for the
# platforms' different smoothing of text.
#   compare_screenshot.sh WINDOWS_SCREENSHOT LINUX_REFERENCE MAX
set -euo pipefail
screenshot="$1" reference="$2" max="$3"

differing="$(compare -metric AE -fuzz 10% "$screenshot" "$reference" null: 2>&1 || true)"
echo "$differing pixels differ from $reference (at most $max allowed)"
[[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -le "$max" ]
