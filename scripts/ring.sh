#!/usr/bin/env bash
# Rings a call at the demo restaurant, as a caller-ID device would announce
# it: every station logged in to the demo gets the call.
#
#   bash scripts/ring.sh 05321234567 [line]
#
# The demo's back office is the one scripts/run.sh started (port 5080, or
# FAKE_BACKOFFICE_PORT).
set -euo pipefail
number=${1:?usage: scripts/ring.sh NUMBER [LINE]}
line=${2:-}
port=${FAKE_BACKOFFICE_PORT:-5080}
answer=$(curl -fsS -X POST -G "http://127.0.0.1:$port/demo/ring" \
  --data-urlencode "number=$number" --data-urlencode "line=$line") || {
  echo "ring: no demo back office answers on 127.0.0.1:$port (is scripts/run.sh running?)" >&2
  exit 1
}
echo "ring: $number -> $answer"
