#!/usr/bin/env bash
# Renders every screen the demo reaches to PNG files, offscreen:
#
#   scripts/screens.sh 1280x720 out/
#
# Builds the screens program into build/ when needed (the build folder can be
# changed with BUILD_DIR) and writes OUTDIR/<screen>.png.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then echo "usage: scripts/screens.sh WIDTHxHEIGHT OUTDIR" >&2; exit 2; fi
BUILD_DIR="${BUILD_DIR:-build}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
ninja -C "$BUILD_DIR" -j"${JOBS:-3}" screens
out="$(realpath -m "$2")"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 QT_LOGGING_RULES='*.debug=false'
export KESTRUN_SETTINGS_DIR="${KESTRUN_SETTINGS_DIR:-$(mktemp -d)}"
"$BUILD_DIR/tests/screens" "$1" "$out"
