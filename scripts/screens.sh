#!/usr/bin/env bash
# Renders every screen the demo reaches to PNG files, offscreen: the whole
# program against the demo back office, walked from its login page by its own
# taps (tests/screens/tour_stops.h):
#
#   scripts/screens.sh 1280x720 out/        one size
#   scripts/screens.sh                      1280x720 and 1024x600 into screens/<size>/
#
# Builds the screens program into build/ when needed (the build folder can be
# changed with BUILD_DIR) and writes OUTDIR/<screen>.png and OUTDIR/pages.txt
# (each picture's page class) and OUTDIR/findings.txt (the touch audit of
# each stop). It ends with an error when a stop is not reached, a stop has a
# touch-audit finding or a page class under app/Pages has no picture.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 0 ] && [ $# -ne 2 ]; then echo "usage: scripts/screens.sh [WIDTHxHEIGHT OUTDIR]" >&2; exit 2; fi
BUILD_DIR="${BUILD_DIR:-build}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRUN_BUILD_TESTS=ON
fi
ninja -C "$BUILD_DIR" -j"${JOBS:-3}" screens
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 QT_LOGGING_RULES='*.debug=false'
if [ $# -eq 2 ]; then
  "$BUILD_DIR/tests/screens" --check "$1" "$(realpath -m "$2")"
else
  status=0
  for size in 1280x720 1024x600; do
    "$BUILD_DIR/tests/screens" --check "$size" "$(realpath -m "screens/$size")" || status=1
  done
  exit $status
fi
