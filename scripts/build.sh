#!/usr/bin/env bash
# Builds the plug-in (Release) and installs QEL.vst3 where Linux hosts look for it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

build_dir=build/release
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" --target QEL_VST3

bundle="$build_dir/QEL_artefacts/Release/VST3/QEL.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/QEL.vst3"
cp -r "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/QEL.vst3"
