#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs them: a use after free, an overflow or undefined
# behaviour in our code fails the test, and a compiler warning fails the
# build. The sanitizer options for every test are set in tests/CMakeLists.txt,
# so a plain ctest in build-asan/ does the same. Expects scripts/setup.sh
# --tests to have run. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR="${BUILD_DIR:-build-asan}"
# An instrumented compiler run needs more memory than a plain one (the
# largest test file peaks near 1.5 GB).
export MB_PER_JOB="${MB_PER_JOB:-1600}"
# -O1 with line tables only: what the sanitizers' reports need (file and
# line of every frame), at a fraction of the full debug information's cost.
bash scripts/build.sh -DKESTRUN_SANITIZE=ON -DKESTRUN_BUILD_TESTS=ON -DKESTRUN_BUILD_BENCH=OFF -DKESTRUN_WERROR=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
cd "$BUILD_DIR"
# An instrumented screen test peaks near 550 MB: run no more at once than
# free memory holds.
jobs=$(nproc)
avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
if [ -n "$avail_kb" ] && [ $(( avail_kb / (600 * 1024) )) -lt "$jobs" ]; then
  jobs=$(( avail_kb / (600 * 1024) ))
fi
if [ "$jobs" -lt 1 ]; then jobs=1; fi
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" "$@"
