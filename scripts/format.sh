#!/usr/bin/env bash
# Formats every C++ file of the tree (app/, host/, tests/, tools/, bench/)
# in place with the checked-in .clang-format. Files that git ignores (build
# folders, node_modules) are left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "format: clang-format is missing (scripts/setup.sh --tests installs it)" >&2
  exit 2
fi
git ls-files -z -- 'app/*.cpp' 'app/*.h' 'host/*.cpp' 'host/*.h' 'tests/*.cpp' 'tests/*.h' \
  'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h' |
  xargs -0 -r -n 50 clang-format --style=file -i
echo "format: done"
