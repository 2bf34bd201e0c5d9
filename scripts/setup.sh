#!/usr/bin/env bash
# Installs the Debian packages Kestrun POS needs. Non-interactive and
# idempotent; run as root (or with sudo available).
#
#   scripts/setup.sh           what building and running the program needs
#   scripts/setup.sh --tests   also what the tests, benchmarks and CI checks
#                              need, and the independent hub client of the
#                              interop test (from the npm registry)
set -euo pipefail
cd "$(dirname "$0")/.."

tests=0
case "${1:-}" in
  --tests) tests=1 ;;
  "") ;;
  *) echo "usage: scripts/setup.sh [--tests]" >&2; exit 2 ;;
esac

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

PKGS=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  qt6-websockets-dev qt6-svg-dev qt6-charts-dev qt6-multimedia-dev qt6-httpserver-dev
  qcoro-qt6-dev
  libsimdjson-dev nlohmann-json3-dev
  libsodium-dev libcups2-dev
  libpng-dev libjpeg-dev
  libxlsxwriter-dev
  qt6-qpa-plugins fonts-dejavu-core fonts-material-design-icons-iconfont
  xvfb xauth curl
)
if [ "$tests" -eq 1 ]; then
  PKGS+=(
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    g++-mingw-w64-x86-64 mingw-w64-tools
    python3 python3-openpyxl
    clang-format clang-tidy
    nodejs
  )
  # npm drives the independent hub client of the interop test. Some nodejs
  # builds bring npm along (and conflict with the separate package), so the
  # package is added only when the command is missing.
  command -v npm >/dev/null 2>&1 || PKGS+=(npm)
fi

missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
echo "setup: all packages present"

if [ "$tests" -eq 1 ]; then
  # The official hub client that the interop test runs, at the locked versions.
  npm ci --prefix tests/interop --no-audit --no-fund
  echo "setup: interop client installed"
fi
