#!/usr/bin/env bash
# Sets up a fresh machine, builds what the program needs (the host program,
# the app library and the fake back office; no tests, no benchmarks) into its
# own folder build-run/, and runs KestrunPOS. Without a display the program
# runs under Xvfb (a virtual display), so nothing is seen on screen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export BUILD_DIR="${BUILD_DIR:-build-run}"
bash scripts/build.sh -DKESTRUN_BUILD_TESTS=OFF -DKESTRUN_BUILD_BENCH=OFF -DKESTRUN_SANITIZE=OFF \
  KestrunPOS app fake-backoffice
BIN="$BUILD_DIR/bin"

# The bundled fake back office (demo seed) stands in for the real service
# unless KESTRUN_API_URL names one.
if [ -z "${KESTRUN_API_URL:-}" ] && [ -x "$BIN/fake-backoffice" ]; then
  port=${FAKE_BACKOFFICE_PORT:-5080}
  hub_port=${FAKE_HUB_PORT:-$((port + 1))}
  "$BIN/fake-backoffice" --port "$port" --hub-port "$hub_port" &
  fake=$!
  trap 'kill $fake 2>/dev/null || true' EXIT
  export KESTRUN_API_URL="http://127.0.0.1:$port"
  export KESTRUN_HUB_URL="http://127.0.0.1:$hub_port"
  export KESTRUN_STORAGE_URL="http://127.0.0.1:$port"
  echo "fake back office on $KESTRUN_API_URL, hub on $KESTRUN_HUB_URL (demo seed)"
  echo "log in with company code 1, user admin, password 1234 (PIN pad: 0000, 1111 or 2222)"
fi

# Not exec: the fake back office is stopped when the program ends.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: running KestrunPOS under Xvfb"
  xvfb-run -a -s "-screen 0 1600x900x24" "$BIN/KestrunPOS"
else
  "$BIN/KestrunPOS"
fi
