#!/usr/bin/env bash
# Static checks: the core library includes no Widgets header, and the
# Windows-only host files compile with the mingw-w64 cross compiler.
set -euo pipefail
cd "$(dirname "$0")/.."

bad=$(grep -rlE '#include *<(QtWidgets/|QWidget|QApplication|QDialog|QLabel|QPushButton|QMainWindow)' app \
      | grep -vE '(^app/[^/]+$)|/(Pages|style|ui)/' || true)
if [ -n "$bad" ]; then
  echo "core library files include Widgets headers:"; echo "$bad"; exit 1
fi

if command -v x86_64-w64-mingw32-g++ >/dev/null; then
  shopt -s nullglob
  files=(host/win/*.cpp)
  for f in "${files[@]}"; do
    x86_64-w64-mingw32-g++ -std=c++20 -fsyntax-only -Ihost -Ihost/win "$f"
  done
  # Windows-only files of the app (per-user data protection of the settings).
  appfiles=(app/platform/settings/win/*.cpp)
  for f in "${appfiles[@]}"; do
    x86_64-w64-mingw32-g++ -std=c++20 -fsyntax-only -Iapp "$f"
  done
  echo "windows-only files: $(( ${#files[@]} + ${#appfiles[@]} )) compiled"
fi
echo "checks passed"
