#!/usr/bin/env bash
# Delivers the approval request of a till movement at the demo restaurant to
# an approver's station. The back office sends a cash-in's request to the
# approver's phone; here it goes, as that push, to a station of its own:
# KestrunPOS opened with the push (KESTRUN_PUSH), as a phone opens with a
# tapped notification. Log in there as admin / 1234 (PIN 0000) and the
# question of the newest pending cash-in comes; "Evet" approves it and the
# till counts it.
#
#   bash scripts/approve.sh
#
# The demo's back office is the one scripts/run.sh started (port 5080, or
# FAKE_BACKOFFICE_PORT; the hub on the next port, or FAKE_HUB_PORT).
set -euo pipefail
cd "$(dirname "$0")/.."
port=${FAKE_BACKOFFICE_PORT:-5080}
hub_port=${FAKE_HUB_PORT:-$((port + 1))}
BIN="${BUILD_DIR:-build-run}/bin"
answer=$(curl -fsS -X POST "http://127.0.0.1:$port/demo/till-approval") || {
  echo "approve: no demo back office answers on 127.0.0.1:$port (is scripts/run.sh running?)" >&2
  exit 1
}
push=$(printf '%s' "$answer" | jq -ce '.result | objects') || {
  echo "approve: $(printf '%s' "$answer" | jq -r '.valid[0].value // "no answer"')" >&2
  exit 1
}
echo "approve: the approval request $push goes to a station of its own"
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export KESTRUN_API_URL="http://127.0.0.1:$port" KESTRUN_HUB_URL="http://127.0.0.1:$hub_port"
export KESTRUN_STORAGE_URL="http://127.0.0.1:$port" KESTRUN_SETTINGS_DIR="$settings" KESTRUN_PUSH="$push"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1600x900x24" "$BIN/KestrunPOS"
else
  "$BIN/KestrunPOS"
fi
