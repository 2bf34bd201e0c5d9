#!/usr/bin/env bash
# Configures (when needed) and builds into $BUILD_DIR (default build/).
#
#   scripts/build.sh [-DNAME=VALUE ...] [TARGET ...]
#
# -D options go to CMake (the folder is configured again with them); the
# other arguments name the targets to build (default: everything).
#
# Parallel jobs are limited by free memory as well as by cores: one compiler
# needs up to about 1.3 GB on the largest test files, and too many at once get
# killed by the kernel. JOBS overrides the count; MB_PER_JOB the estimate.
# ccache is used when it is installed, never required.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}

cmake_args=()
targets=()
for a in "$@"; do
  case "$a" in
    -D*) cmake_args+=("$a") ;;
    *) targets+=("$a") ;;
  esac
done

if [ ! -f "$BUILD_DIR/build.ninja" ] || [ "${#cmake_args[@]}" -gt 0 ]; then
  launcher=()
  if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] && command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    "${launcher[@]}" "${cmake_args[@]}"
fi

if [ -z "${JOBS:-}" ]; then
  cores=$(nproc)
  avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
  per_job_kb=$(( ${MB_PER_JOB:-1300} * 1024 ))
  if [ -n "$avail_kb" ]; then
    JOBS=$(( avail_kb / per_job_kb ))
  else
    JOBS=$cores
  fi
  if [ "$JOBS" -gt "$cores" ]; then JOBS=$cores; fi
  if [ "$JOBS" -lt 1 ]; then JOBS=1; fi
fi
echo "build: $BUILD_DIR with $JOBS parallel jobs ($(nproc) cores, free memory considered)"
if [ "${#targets[@]}" -gt 0 ]; then
  cmake --build "$BUILD_DIR" -j "$JOBS" --target "${targets[@]}"
else
  cmake --build "$BUILD_DIR" -j "$JOBS"
fi
