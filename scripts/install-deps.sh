#!/usr/bin/env bash
# Installs, with apt-get, whichever of Vantrel's build and test packages are
# missing. Runs only as root; otherwise it lists what is missing and goes on.
#   scripts/install-deps.sh             what ./test needs
#   scripts/install-deps.sh --windows   that, and what scripts/windows-check.sh
#                                       needs: the MinGW-w64 cross compiler and
#                                       Wine (libcsv's source it fetches itself)
set -euo pipefail

windows=()
if [ "${1:-}" = "--windows" ]; then
  windows=(g++-mingw-w64-x86-64-posix wine64 googletest)
  shift
fi

packages=(
  cmake ninja-build g++ make pkg-config python3
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev libcsv-dev libeigen3-dev
  fonts-liberation2 locales
  shared-mime-info libglib2.0-bin
  clang libclang-rt-dev
  desktop-file-utils appstream libx11-dev xvfb
  groff-base
  # the printed report's tests read its PDF's text and fonts back
  poppler-utils
  # for cpack's Debian package: the libraries the programs need become its
  # dependencies through dpkg-shlibdeps, and file tells which files are programs
  dpkg-dev file
  "${windows[@]}"
  "$@"
)

# The decimal-comma tests need a German locale.
need_locale=0
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then need_locale=1; fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && [ $need_locale -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  [ ${#missing[@]} -gt 0 ] && echo "Missing packages (run as root to install them): ${missing[*]}" >&2
  [ $need_locale -eq 1 ] && echo "Locale de_DE.UTF-8 is missing; its tests will be skipped." >&2
  exit 0
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ $need_locale -eq 1 ] && [ -f /etc/locale.gen ]; then
  sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/; s/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  locale-gen >/dev/null
fi
