#!/usr/bin/env bash
# Sets up a fresh machine, builds everything into build/ (warnings are errors)
# and runs every test.
# Arguments go to ctest (e.g. -R navigator).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests
export BUILD_DIR="${BUILD_DIR:-build}"
# Optimised, without debug information: the test build compiles and links
# in about half the time (build with scripts/build.sh for a debuggable one).
bash scripts/build.sh -DKESTRUN_BUILD_TESTS=ON -DKESTRUN_BUILD_BENCH=ON -DKESTRUN_SANITIZE=OFF -DKESTRUN_WERROR=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g0 -DNDEBUG"
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
