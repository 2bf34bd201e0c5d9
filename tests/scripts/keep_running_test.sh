#!/usr/bin/env bash
# The demo's keep-running loop: a program killed by a signal is started
# again; one that ends by itself ends the loop with its status; one killed
# again and again within the window stops the loop.
set -u
keep=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Killed once (SIGKILL), then ends by itself with status 3.
cat >"$dir/once.sh" <<'SH'
#!/usr/bin/env bash
n=$(cat "$1" 2>/dev/null || echo 0); n=$((n + 1)); echo "$n" >"$1"
if [ "$n" = 1 ]; then kill -9 $$; fi
exit 3
SH
bash "$keep" bash "$dir/once.sh" "$dir/once.count" 2>"$dir/once.err"
status=$?
[ "$status" = 3 ] || fail "a program that ends by itself ends the loop with its status (got $status)"
[ "$(cat "$dir/once.count")" = 2 ] || fail "a killed program is started once again (runs: $(cat "$dir/once.count"))"
grep -q "ended by signal 9" "$dir/once.err" || fail "the restart is told: $(cat "$dir/once.err")"

# An ordinary end (status 0) is not a reason to start again.
echo 0 >"$dir/plain.count"
bash "$keep" bash -c 'n=$(cat "$0"); echo $((n + 1)) >"$0"; exit 0' "$dir/plain.count" 2>/dev/null
[ "$(cat "$dir/plain.count")" = 1 ] || fail "a program that ends by itself runs once (runs: $(cat "$dir/plain.count"))"

# Killed every time: the loop stops after three ends within the window.
cat >"$dir/always.sh" <<'SH'
#!/usr/bin/env bash
n=$(cat "$1" 2>/dev/null || echo 0); echo $((n + 1)) >"$1"
kill -9 $$
SH
KEEP_RUNNING_WINDOW=60 bash "$keep" bash "$dir/always.sh" "$dir/always.count" 2>"$dir/always.err"
status=$?
[ "$status" = 137 ] || fail "a program killed again and again stops the loop with its status (got $status)"
[ "$(cat "$dir/always.count")" = 3 ] || fail "it is started three times, not more (runs: $(cat "$dir/always.count"))"
grep -q "three times within 60 s; stopping" "$dir/always.err" || fail "the stop is told: $(cat "$dir/always.err")"
echo "keep-running: all cases passed"
