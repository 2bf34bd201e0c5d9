#!/usr/bin/env bash
# Sets up a fresh machine, builds what the program needs (the host program,
# the app library, the fake back office and the demo's devices; no tests, no
# benchmarks) into its own folder build-run/, and runs KestrunPOS. Without a display the program
# runs under Xvfb (a virtual display), so nothing is seen on screen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export BUILD_DIR="${BUILD_DIR:-build-run}"
bash scripts/build.sh -DKESTRUN_BUILD_TESTS=OFF -DKESTRUN_BUILD_BENCH=OFF -DKESTRUN_SANITIZE=OFF \
  KestrunPOS app fake-backoffice fake-printer fake-bridge fake-scale fake-terminal
BIN="$BUILD_DIR/bin"

peers=()
stop_peers() {
  for pid in "${peers[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap stop_peers EXIT

# Starts a test peer in the background with its output in $LOGS/<name>.log
# and waits until it says it listens; a peer that ends first (its port is
# taken by something else) stops the demo with the peer's own words.
start_peer() {
  local name=$1 ready=$2
  shift 2
  "$@" >"$LOGS/$name.log" 2>&1 &
  local pid=$!
  peers+=("$pid")
  for _ in $(seq 1 100); do
    if grep -q "$ready" "$LOGS/$name.log" 2>/dev/null; then return 0; fi
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "demo: $name did not start:" >&2
      cat "$LOGS/$name.log" >&2
      echo "demo: free that port (or stop the program holding it) and run again" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "demo: $name did not say it listens within 10 s (see $LOGS/$name.log)" >&2
  exit 1
}

# The bundled fake back office (demo seed) and the demo's devices stand in
# for the real service unless KESTRUN_API_URL names one: the bill and kitchen
# printers of the seed (127.0.0.1:9100 and :9101) record every slip as text
# in $SLIPS, a fiscal-register bridge answers on 127.0.0.1:9000 (for `kasa`'s
# register) and the network scale "Kasa Terazisi" weighs 1.250 kg on
# 127.0.0.1:7003 (for `garson2`), and the stand-in of the payment terminal's
# payment application answers on 127.0.0.1:9003 (for `garson1`'s terminal
# "Ödeme Cihazı"; KESTRUN_PAYMENT_TERMINAL names it to the program). Calls
# ring through the back office (scripts/ring.sh).
if [ -z "${KESTRUN_API_URL:-}" ] && [ -x "$BIN/fake-backoffice" ]; then
  port=${FAKE_BACKOFFICE_PORT:-5080}
  hub_port=${FAKE_HUB_PORT:-$((port + 1))}
  LOGS="$BUILD_DIR/demo-logs"
  SLIPS="${KESTRUN_DEMO_SLIPS:-$BUILD_DIR/demo-slips}"
  mkdir -p "$LOGS" "$SLIPS"
  start_peer fake-backoffice "fake back office on" "$BIN/fake-backoffice" --port "$port" --hub-port "$hub_port"
  start_peer bill-printer "listening" "$BIN/fake-printer" --port 9100 --out "$SLIPS"
  start_peer kitchen-printer "listening" "$BIN/fake-printer" --port 9101 --out "$SLIPS"
  start_peer fiscal-bridge "listening" "$BIN/fake-bridge" --port 9000
  # The program starts the register's bridge program at `kasa`'s login; the
  # fake bridge above answers for it, so its stand-in ends at once.
  mkdir -p "$BIN/cashregister/hugin"
  printf '#!/bin/sh\n# stand-in: the demo'"'"'s fake bridge on 127.0.0.1:9000 answers for the register\nexit 0\n' \
    >"$BIN/cashregister/hugin/KestrunPOS.CashRegister.Hugin.exe"
  chmod +x "$BIN/cashregister/hugin/KestrunPOS.CashRegister.Hugin.exe"
  start_peer scale "listening" "$BIN/fake-scale" --port 7003 --weight "${KESTRUN_DEMO_WEIGHT:-1.250}"
  terminal_port=${FAKE_TERMINAL_PORT:-9003}
  start_peer payment-terminal "listening" "$BIN/fake-terminal" --port "$terminal_port"
  export KESTRUN_PAYMENT_TERMINAL="127.0.0.1:$terminal_port"
  export KESTRUN_API_URL="http://127.0.0.1:$port"
  export KESTRUN_HUB_URL="http://127.0.0.1:$hub_port"
  export KESTRUN_STORAGE_URL="http://127.0.0.1:$port"
  echo "fake back office on $KESTRUN_API_URL, hub on $KESTRUN_HUB_URL (demo seed)"
  echo "printed slips as text: $SLIPS; the peers' logs: $LOGS"
  echo "ring a call: bash scripts/ring.sh 05321234567"
  echo "log in with company code 1, user admin, password 1234 (PIN pad: 0000, 1111 or 2222)"
  echo "the register's road: user kasa / 1234; the scale: user garson2 / 2222; the payment terminal: user garson1 / 1111 (a table's \"Hesap Al\" or a quick sale), relayed to it from a second station: user garson3 / 3333"
  echo "every road of the demo, its user and what ends it: README.md, \"The demo restaurant\""
fi

# Not exec: the peers are stopped when the program ends. A program that
# ends by a signal (killed, crashed) is started again on the same peers, as a
# till's own service would, so the restart finds the back office, the devices
# and the printed slips as it left them (scripts/keep-running.sh). It runs in
# its own folder, as a till's shortcut starts it: the side programs' files
# (caller ID, the register's bridge) are written beside it.
keep="$PWD/scripts/keep-running.sh"
cd "$BIN"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: running KestrunPOS under Xvfb"
  bash "$keep" xvfb-run -a -s "-screen 0 1600x900x24" ./KestrunPOS
else
  bash "$keep" ./KestrunPOS
fi
