#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) on the C++ files of app/ that
# changed since a base commit and fails on a finding in one of them.
#
#   scripts/tidy-check.sh [BASE]
#
# BASE is a commit; without it $TIDY_BASE, else the point where the branch
# left main (git merge-base HEAD main). The changed .cpp files are checked
# with the compile commands of $BUILD_DIR (default build/); a changed header
# is checked through the .cpp file beside it. Findings in files the change
# did not touch (a header it includes) are not counted. Skips (exit 0) when
# clang-tidy or the compile commands are missing; 2 on a usage error.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-tidy >/dev/null; then
  echo "tidy-check: clang-tidy missing (scripts/setup.sh --tests installs it): skipped" >&2
  exit 0
fi
build="${BUILD_DIR:-build}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy-check: no $build/compile_commands.json (configure the build first): skipped" >&2
  exit 0
fi
base="${1:-${TIDY_BASE:-}}"
if [ -z "$base" ]; then
  base=$(git merge-base HEAD main 2>/dev/null || true)
fi
if [ -z "$base" ] || ! git rev-parse --verify --quiet "${base}^{commit}" >/dev/null; then
  echo "tidy-check: not a commit: '${base}'" >&2
  exit 2
fi

# The files the change touches (and what is not committed yet).
changed=$( { git diff --name-only --diff-filter=ACMR "$base" HEAD -- app; git diff --name-only --diff-filter=ACMR HEAD -- app; } |
  grep -E '\.(cpp|h)$' | sort -u || true)
if [ -z "$changed" ]; then
  echo "tidy-check: no C++ file of app/ changed since ${base:0:12}"
  exit 0
fi
units=()
for f in $changed; do
  [ -f "$f" ] || continue
  case "$f" in
    *.cpp) units+=("$f") ;;
    *.h) [ -f "${f%.h}.cpp" ] && units+=("${f%.h}.cpp") ;;
  esac
done
mapfile -t units < <(printf '%s\n' "${units[@]}" | sort -u)
# Files of the Windows host build are not in the compile commands.
mapfile -t units < <(for u in "${units[@]}"; do
  grep -q "\"file\": \"$PWD/$u\"" "$build/compile_commands.json" && echo "$u"; done)
if [ "${#units[@]}" -eq 0 ]; then
  echo "tidy-check: no changed file is in the build"
  exit 0
fi

out=$(mktemp)
trap 'rm -f "$out"' EXIT
printf '%s\n' "${units[@]}" |
  xargs -P "${JOBS:-4}" -n 1 clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option \
    >"$out" 2>/dev/null || true
# Only the findings in the files of the change.
pattern=$(printf '%s\n' $changed | sed "s|^|^$PWD/|; s|\$|:[0-9]+:[0-9]+: (warning\|error):|" | paste -sd'|')
findings=$(grep -E "$pattern" "$out" | sort -u || true)
if [ -n "$findings" ]; then
  echo "clang-tidy findings in the changed files:"
  echo "$findings" | sed "s|^$PWD/||"
  exit 1
fi
echo "tidy-check: ${#units[@]} changed files, no finding"
