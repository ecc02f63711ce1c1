#!/usr/bin/env bash
# Builds vantrel-calc, vantrel-feeder and every Qt-free test for 64-bit
# Windows with Debian's MinGW-w64, and runs the tests and golden cases under
# Wine (also as ./test --windows; .ci/run runs it after the Linux suites):
#   scripts/windows-check.sh [CTEST ARGUMENTS...]
# What it needs it installs from Debian (as root): the cross compiler, Wine,
# GoogleTest's sources; libcsv has no Windows build in Debian, so its source
# package is fetched (adding a deb-src line for the archive where apt has
# none) and built with the cross compiler. These land in build/windows-deps,
# built once; the programs and tests in build/windows-cli. Where the Linux
# build's programs are there (build/dev/cli, from ./test), a test compares
# their output with the Windows programs' byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
deps=$source_dir/build/windows-deps
build=$source_dir/build/windows-cli
jobs=$(nproc)
# How long each stage took, in the log: CI's time is counted.
stage() { echo "windows-check: $1 in ${SECONDS} s"; SECONDS=0; }

SECONDS=0
scripts/install-deps.sh --windows
stage "packages"

toolchain=$source_dir/cmake/mingw-w64-x86_64.cmake
mkdir -p "$deps/include" "$deps/lib" "$deps/share/cmake"

# The header-only libraries, copied so that the Windows build searches no
# folder of the build machine's own (whose C headers are Linux's).
if [ ! -e "$deps/.headers-done" ]; then
  cp -r /usr/include/nlohmann /usr/include/CLI "$deps/include/"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$deps/share/cmake/"
  touch "$deps/.headers-done"
fi
# Eigen, for the network's solver; its package file finds its headers
# relative to itself.
if [ ! -e "$deps/.eigen-done" ]; then
  mkdir -p "$deps/share/eigen3"
  cp -r /usr/include/eigen3 "$deps/include/"
  cp -r /usr/share/eigen3/cmake "$deps/share/eigen3/"
  touch "$deps/.eigen-done"
fi

# libcsv from Debian's source package.
if [ ! -e "$deps/lib/libcsv.a" ]; then
  src=$deps/src/libcsv
  rm -rf "$src"
  mkdir -p "$src"
  if ! (cd "$src" && apt-get source --download-only -qq libcsv3 >/dev/null 2>&1); then
    if [ "$(id -u)" -ne 0 ]; then
      echo "apt has no deb-src line, needed for libcsv's source: run as root to add one" >&2
      exit 1
    fi
    # The same archives apt installs from, for sources.
    list=/etc/apt/sources.list.d/vantrel-deb-src.sources
    : > "$list"
    for file in /etc/apt/sources.list.d/*.sources; do
      [ "$file" = "$list" ] && continue
      sed -n '/^Types:/!{p;d}; /^Types:.*\bdeb\b/{s/^Types:.*/Types: deb-src/;p}' "$file" >> "$list"
      echo >> "$list"
    done
    if [ -f /etc/apt/sources.list ]; then
      sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > /etc/apt/sources.list.d/vantrel-deb-src.list
    fi
    apt-get update -qq
  fi
  # Unpacked by dpkg-source as the user apt downloads as, in a folder it may write.
  chmod 777 "$src"
  (cd "$src" && apt-get source -qq libcsv3 >/dev/null 2>&1)
  unpacked=$(find "$src" -maxdepth 2 -name libcsv.c -printf '%h\n' | head -n 1)
  x86_64-w64-mingw32-gcc-posix -O2 -c "$unpacked/libcsv.c" -o "$src/libcsv.o"
  x86_64-w64-mingw32-ar rcs "$deps/lib/libcsv.a.part" "$src/libcsv.o"
  cp "$unpacked/csv.h" "$deps/include/csv.h"
  mv "$deps/lib/libcsv.a.part" "$deps/lib/libcsv.a"
fi

# GoogleTest (with GoogleMock) from the sources Debian ships.
if [ ! -e "$deps/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$deps/src/googletest" -G Ninja --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" -Dgtest_disable_pthreads=OFF > /dev/null
  cmake --build "$deps/src/googletest" -j "$jobs" > /dev/null
  cmake --install "$deps/src/googletest" > /dev/null
fi

stage "libcsv and GoogleTest for Windows"

cmake --preset windows-cli
cmake --build --preset windows-cli -j "$jobs"
stage "the build"

# Wine started from a parent that captures its output (CTest, Python) waits
# for the helper processes it leaves holding that output, unless its server
# is already up and the prefix made with nothing of theirs attached.
# Wine takes Linux's file names and arguments in the locale's character set:
# UTF-8, whatever the calling environment has (C, say, in a bare CI job).
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
wine=$(grep -m1 '^VANTREL_WINE:' "$build/CMakeCache.txt" | cut -d= -f2-)
mkdir -p "$WINEPREFIX"
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
# (-p fails where a server for this prefix already runs, which is as good.)
"$wineserver" -p < /dev/null > /dev/null 2>&1 || true
cmake/wine-run.sh wineboot --init < /dev/null > /dev/null 2>&1
trap '"$wineserver" -k < /dev/null > /dev/null 2>&1 || true' EXIT
stage "Wine's start"

ctest --preset windows-cli -j "$jobs" "$@"
