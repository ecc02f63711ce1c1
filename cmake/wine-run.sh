#!/bin/sh
# Runs a Windows program under Wine: the tests' emulator for the windows-cli
# build (the toolchain file names it), as in `wine-run.sh vantrel-calc.exe
# --version`. Debian's wine64 comes without Wine's preloader, which keeps
# the addresses Windows fixes (the shared user data at 0x7ffe0000) free
# before anything else is mapped; with the address space laid out at random,
# about one start in two thousand then fails ("failed to map the shared
# user data"). setarch -R lays it out the same way every time.
for wine in wine64 /usr/lib/wine/wine64 wine; do
  if command -v "$wine" > /dev/null 2>&1; then
    exec setarch "$(uname -m)" -R "$wine" "$@"
  fi
done
echo "wine-run.sh: Wine is not installed (Debian: wine64)" >&2
exit 127
