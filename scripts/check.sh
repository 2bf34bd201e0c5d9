#!/usr/bin/env bash
# Static checks: the core library includes no Widgets header, includes run
# one way between the layers, ids are not narrowed, the documents' paths
# exist, the changed files have no clang-tidy finding, and the Windows-only
# host files compile with the mingw-w64 cross compiler.
set -euo pipefail
cd "$(dirname "$0")/.."

bad=$(grep -rlE '#include *<(QtWidgets/|QWidget|QApplication|QDialog|QLabel|QPushButton|QMainWindow)' app \
      | grep -vE '(^app/[^/]+$)|/(Pages|style|ui)/' || true)
if [ -n "$bad" ]; then
  echo "core library files include Widgets headers:"; echo "$bad"; exit 1
fi

# Layers run one way: a file includes only files of its own layer or of the
# layers below it.
#   1 platform/                    the machine: settings, printers, hub, json
#   2 Enums/ localization/ style/  pure helpers: no record, no session
#     Utulity/ (dates, text, colour)
#   3 Models/ Auth/                the records
#   4 Data/                        REST client, back-office calls, page rules
#   5 Session/                     the signed-in session, login, hub client
#   6 PrinterServices/ CashRegister/ Services/   printing, fiscal, devices
#   7 Pages/ ui/ app/*            the screens and their kit
layer_rules=$(cat <<'RULES'
platform/ 1
Enums/ 2
localization/ 2
style/ 2
Utulity/ 2
Models/ 3
Auth/ 3
Data/ 4
Session/ 5
PrinterServices/ 6
CashRegister/ 6
Services/ 6
RULES
)
bad=$(grep -rnoE '^ *# *include *"[^"]+"' app --include='*.h' --include='*.cpp' |
  awk -v rules="$layer_rules" '
    BEGIN {
      n = split(rules, r, "\n")
      for (i = 1; i <= n; i++) { split(r[i], f, " "); prefix[i] = f[1]; level[i] = f[2] }
      nr = n
    }
    function layer(path,   i) {
      for (i = 1; i <= nr; i++) if (index(path, prefix[i]) == 1) return level[i]
      return 7
    }
    {
      split($0, part, ":")
      file = part[1]; line = part[2]
      inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
      # Includes that name no folder of app/ (moc files, abi/) are not layered.
      if (inc !~ /\//) next
      src = file; sub(/^app\//, "", src)
      from = layer(src); to = layer(inc)
      if (to > from)
        print file ":" line ": layer " from " includes " inc " (layer " to ")"
    }' || true)
if [ -n "$bad" ]; then
  echo "an include runs up the layers (platform -> Models -> Data -> Session -> PrinterServices -> Pages):"
  echo "$bad"; exit 1
fi
# The screen kit (style/, ui/) includes no page.
bad=$(grep -rnE '#include *"Pages/' app/style app/ui || true)
if [ -n "$bad" ]; then
  echo "style/ or ui/ includes Pages/:"; echo "$bad"; exit 1
fi

# The screens are grouped in wings (Pages/<wing>/). A file of one wing
# reaches another wing only through that wing's routes header
# (Pages/<wing>/<Wing>Routes.h: the hops into it) or through the shared kit
# (Pages/widgets/). The includes kept for now are listed with their reason
# (file, included file).
wing_exceptions=$(cat <<'EXC'
EXC
)
bad=$(grep -rnoE '^ *# *include *"Pages/[a-z]+/[^"]+"' app/Pages --include='*.h' --include='*.cpp' |
  awk -v exc="$wing_exceptions" '
    BEGIN { m = split(exc, e, "\n"); for (i = 1; i <= m; i++) { split(e[i], f, " "); if (f[1] != "") allowed[f[1] " " f[2]] = 1 } }
    {
      split($0, part, ":")
      file = part[1]; line = part[2]
      inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
      split(file, fp, "/"); from = fp[3]
      split(inc, ip, "/"); to = ip[2]; name = ip[3]
      if (from == to || to == "widgets") next
      if (name ~ /^[A-Za-z]+Routes\.h$/ && tolower(name) == tolower(to) "routes.h") next
      if ((file " " inc) in allowed) next
      print file ":" line ": wing " from " includes " inc
    }' || true)
if [ -n "$bad" ]; then
  echo "a wing includes another wing outside its routes header (Pages/<wing>/<Wing>Routes.h) or widgets/:"
  echo "$bad"; exit 1
fi

# A wing's routes stay small: no routes interface has more than 12 methods.
bad=$(for f in app/Pages/*/*Routes.h; do
  n=$(grep -cE '^ *virtual [^~]' "$f" || true)
  [ "$n" -le 12 ] || echo "$f: $n methods"
done)
if [ -n "$bad" ]; then
  echo "a routes interface has more than 12 methods:"; echo "$bad"; exit 1
fi

# Ids are 64-bit end to end: no file of app/ casts an id to a narrower
# integer (in the files of app/id-checked-files.txt the build also catches
# the implicit narrowing).
id_files=$(find app -name '*.cpp' -o -name '*.h' | sort)
# The narrow types (long is 32 bits on Windows), cast as static_cast<T>(…id),
# (T)…id or T(…id).
narrow='(int|short|long|unsigned|unsigned int|unsigned long|q?u?int(8|16|32)|(std::)?u?int(8|16|32)_t)'
# shellcheck disable=SC2086
bad=$(grep -nE "static_cast<${narrow}>\\([^()]*[iI][dD]\\)|\\(${narrow}\\) *[A-Za-z_][A-Za-z0-9_.>-]*[iI][dD]\\b|(^|[^A-Za-z0-9_:<])${narrow}\\([^()]*[iI][dD]\\)" $id_files || true)
if [ -n "$bad" ]; then
  echo "an id is cast to a narrower integer:"; echo "$bad"; exit 1
fi

# C++ files changed since the tree was formatted (.format-base) match the
# checked-in .clang-format.
bash scripts/format-check.sh

# Every source path docs/ARCHITECTURE.md and CONTRIBUTING.md name exists.
python3 scripts/doc-paths-check.py

# No clang-tidy finding (.clang-tidy: bugprone and performance) in the files
# of app/ the change touches since it left main ($TIDY_BASE or the first
# argument of scripts/tidy-check.sh names another base); skipped when
# clang-tidy or the build's compile commands are missing.
bash scripts/tidy-check.sh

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
  # Windows-only files of the app (per-user data protection of the settings,
  # the printer connection's send queue).
  appfiles=(app/platform/settings/win/*.cpp app/platform/escpos/win/*.cpp)
  for f in "${appfiles[@]}"; do
    x86_64-w64-mingw32-g++ -std=c++20 -fsyntax-only -Iapp "$f"
  done
  echo "windows-only files: $(( ${#files[@]} + ${#appfiles[@]} )) compiled, resources built"
else
  echo "x86_64-w64-mingw32-g++ missing: the Windows-only files were not compiled" >&2
  exit 1
fi
echo "checks passed"
