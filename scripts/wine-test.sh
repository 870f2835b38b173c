#!/usr/bin/env bash
# Builds the Win32 layer of platform/sys (src/platform/sys/win32, plain C++) and its test with
# Debian's mingw-w64 cross compiler and runs the test under wine. Where the cross compiler or
# wine is missing, or wine cannot start, says why and exits 0 with the word "skipped".
#   scripts/wine-test.sh        (exit code 1 when a check of the test fails)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${RPQLX_BUILD_DIR:-$root/build}"
out="$build/win32"
skip() { echo "Win32 layer under wine: skipped ($*)"; exit 0; }

cxx="$(command -v x86_64-w64-mingw32-g++-posix || command -v x86_64-w64-mingw32-g++ || true)"
[ -n "$cxx" ] || skip "no mingw-w64 cross compiler (Debian package g++-mingw-w64-x86-64)"
wine=""
for w in wine64 wine /usr/lib/wine/wine64; do
  if command -v "$w" >/dev/null 2>&1; then wine="$(command -v "$w")"; break; fi
done
[ -n "$wine" ] || skip "wine is not installed (Debian package wine64)"

mkdir -p "$out"
"$cxx" -std=c++20 -O1 -static -Wall -Wextra -Wpedantic -Werror -I"$root/src" \
  "$root/src/platform/sys/win32/Win32System.cpp" "$root/tests/platform/sys/win32/tst_win32.cpp" \
  -liphlpapi -lws2_32 -o "$out/tst_win32.exe"

# A private prefix in the build folder; its first start creates it (a few seconds).
export WINEPREFIX="$out/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if ! "$wine" cmd /c exit >"$out/wine-start.log" 2>&1; then
  skip "wine cannot start here: $(tail -n 1 "$out/wine-start.log")"
fi
echo "Win32 layer under wine ($("$wine" --version 2>/dev/null || echo wine)):"
"$wine" "$out/tst_win32.exe"
