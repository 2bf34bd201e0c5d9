#!/usr/bin/env bash
# Checks the formatting of the C++ files changed since a base commit against
# the checked-in .clang-format, and prints the files that deviate.
#
#   scripts/format-check.sh [BASE]
#
# BASE is a commit (id, branch or tag); without it the commit id in the file
# .format-base is taken. Files changed between BASE and HEAD (added, copied,
# modified, renamed) under app/, host/, tests/, tools/ and bench/ are checked;
# deleted files are not. Exits 1 when a file deviates, 2 on a usage error.
# Nothing is changed: clang-format runs in dry-run mode.
set -euo pipefail
cd "$(dirname "$0")/.."

base="${1:-}"
if [ -z "$base" ]; then
  if [ ! -f .format-base ]; then
    echo "format-check: no base commit given and no .format-base file" >&2
    exit 2
  fi
  base=$(sed -n '/^[0-9a-fA-F]\{7,40\}/{p;q}' .format-base | tr -d '[:space:]')
fi
whole=0
if [ -z "$base" ] || ! git rev-parse --verify --quiet "${base}^{commit}" >/dev/null; then
  if [ -n "${1:-}" ]; then
    echo "format-check: not a commit: '${base}'" >&2
    exit 2
  fi
  # A shallow clone may not hold the formatting commit: check every file.
  echo "format-check: ${base:-the base commit} is not in this clone; checking every C++ file"
  whole=1
fi
if ! command -v clang-format >/dev/null 2>&1; then
  echo "format-check: clang-format is missing (scripts/setup.sh --tests installs it)" >&2
  exit 2
fi

patterns=('app/*.cpp' 'app/*.h' 'host/*.cpp' 'host/*.h' 'tests/*.cpp' 'tests/*.h'
  'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h')
if [ "$whole" -eq 1 ]; then
  mapfile -t files < <(git ls-files -- "${patterns[@]}")
else
  mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" HEAD -- "${patterns[@]}")
fi

deviating=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if ! clang-format --style=file --dry-run -Werror "$f" >/dev/null 2>&1; then
    deviating+=("$f")
  fi
done

if [ "$whole" -eq 1 ]; then
  echo "format-check: ${#files[@]} C++ files"
else
  echo "format-check: ${#files[@]} changed C++ files since $(git rev-parse --short "$base")"
fi
if [ "${#deviating[@]}" -gt 0 ]; then
  echo "files that do not match .clang-format (scripts/format.sh formats the tree):"
  printf '  %s\n' "${deviating[@]}"
  exit 1
fi
echo "format-check: all match .clang-format"
