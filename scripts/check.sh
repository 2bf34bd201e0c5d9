#!/usr/bin/env bash
# Static checks: the core library includes no Widgets header, the include
# directions between the layers hold, and the Windows-only host files compile
# with the mingw-w64 cross compiler.
set -euo pipefail
cd "$(dirname "$0")/.."

bad=$(grep -rlE '#include *<(QtWidgets/|QWidget|QApplication|QDialog|QLabel|QPushButton|QMainWindow)' app \
      | grep -vE '(^app/[^/]+$)|/(Pages|style|ui)/' || true)
if [ -n "$bad" ]; then
  echo "core library files include Widgets headers:"; echo "$bad"; exit 1
fi

# Include directions: platform/ is a leaf (no session, data, records or
# pages), and records never read the session.
bad=$(grep -rnE '#include *"(Session|Data|Models|Pages)/' app/platform || true)
if [ -n "$bad" ]; then
  echo "platform/ includes Session/, Data/, Models/ or Pages/:"; echo "$bad"; exit 1
fi
bad=$(grep -rnE '#include *"Session/' app/Models || true)
if [ -n "$bad" ]; then
  echo "Models/ includes Session/:"; echo "$bad"; exit 1
fi

# Ids are 64-bit end to end: no file of the order road casts an id to a
# narrower integer (the build catches the implicit narrowing).
id_files=$(grep -v '^#' app/id-checked-files.txt | sed '/^ *$/d; s|^|app/|')
# The narrow types (long is 32 bits on Windows), cast as static_cast<T>(…id),
# (T)…id or T(…id).
narrow='(int|short|long|unsigned|unsigned int|unsigned long|q?u?int(8|16|32)|(std::)?u?int(8|16|32)_t)'
# shellcheck disable=SC2086
bad=$(grep -nE "static_cast<${narrow}>\\([^()]*[iI][dD]\\)|\\(${narrow}\\) *[A-Za-z_][A-Za-z0-9_.>-]*[iI][dD]\\b|(^|[^A-Za-z0-9_:<])${narrow}\\([^()]*[iI][dD]\\)" $id_files || true)
if [ -n "$bad" ]; then
  echo "an id is cast to a narrower integer:"; echo "$bad"; exit 1
fi

# The Windows-only files (host: console, COM, version block, manifest; app:
# per-user data protection) are built only for Windows; compile them here so
# they cannot rot.
if command -v x86_64-w64-mingw32-g++ >/dev/null; then
  shopt -s nullglob
  files=(host/win/*.cpp)
  for f in "${files[@]}"; do
    x86_64-w64-mingw32-g++ -std=c++20 -fsyntax-only -D_WIN32_WINNT=0x0A00 -Ihost -Ihost/win -Iabi "$f"
  done
  if command -v x86_64-w64-mingw32-windres >/dev/null; then
    res=$(mktemp)
    for rc in host/win/*.rc; do
      x86_64-w64-mingw32-windres -I host/win -i "$rc" -O coff -o "$res"
    done
    rm -f "$res"
  fi
  # Windows-only files of the app (per-user data protection of the settings).
  appfiles=(app/platform/settings/win/*.cpp)
  for f in "${appfiles[@]}"; do
    x86_64-w64-mingw32-g++ -std=c++20 -fsyntax-only -Iapp "$f"
  done
  echo "windows-only files: $(( ${#files[@]} + ${#appfiles[@]} )) compiled, resources built"
else
  echo "x86_64-w64-mingw32-g++ missing: the Windows-only files were not compiled" >&2
  exit 1
fi
echo "checks passed"
