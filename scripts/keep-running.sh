#!/usr/bin/env bash
# keep-running.sh PROGRAM [ARGS...]: runs the program and, when it ends by a
# signal (killed, crashed), starts it again, as a till's own service would.
# It stops with the program's status when the program ends by itself, on
# Ctrl-C or a stop signal, or when the program ended by a signal three times
# within 30 s (KEEP_RUNNING_WINDOW seconds).
set -uo pipefail
window=${KEEP_RUNNING_WINDOW:-30}
stopping=0
trap 'stopping=1' INT TERM
ends=()
while true; do
  "$@"
  status=$?
  if [ "$stopping" = 1 ] || [ "$status" -le 128 ]; then exit "$status"; fi
  now=$(date +%s)
  recent=()
  for t in "${ends[@]}" "$now"; do
    if [ $((now - t)) -lt "$window" ]; then recent+=("$t"); fi
  done
  ends=("${recent[@]}")
  name=$(basename "$1")
  if [ "${#ends[@]}" -ge 3 ]; then
    echo "demo: $name ended by signal $((status - 128)) three times within $window s; stopping" >&2
    exit "$status"
  fi
  echo "demo: $name ended by signal $((status - 128)); starting it again on the same back office and devices (Ctrl-C stops)" >&2
done
