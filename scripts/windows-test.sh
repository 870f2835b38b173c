#!/usr/bin/env bash
# Builds the Windows program and its tests (scripts/windows-build.sh) and runs the whole suite
# under wine through CTest: SQLite backend, the offscreen platform (GUI tests are told so on their
# command line, since wine passes no QT_* variable on), a private wine prefix in the build folder.
# Then, for the whole suite, the setup program under wine (scripts/windows-install-test.sh).
# Where the cross-built libraries are missing, says why and exits 0 with the word "skipped".
#   scripts/windows-test.sh [CTEST ARGUMENTS...]   (exit code 1 when a test fails)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="${RPQLX_WIN_PREFIX:-$HOME/.cache/rpqlx-win/prefix}"
build="${RPQLX_WIN_BUILD_DIR:-$root/build-win}"
skip() {
  echo "Windows build under wine: skipped: $*; build the prefix with scripts/windows-deps.sh"
  exit 0
}

[ -f "$prefix/share/rpqlx-win/stamps/qt6-base" ] || skip "no Windows libraries in $prefix"
command -v x86_64-w64-mingw32-g++-posix >/dev/null || skip "no mingw-w64 cross compiler"
wine="$(command -v wine64 || command -v wine || true)"
[ -z "$wine" ] && [ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64
[ -n "$wine" ] || skip "wine is not installed (Debian package wine64)"
prefix="$(cd "$prefix" && pwd)"

"$root/scripts/windows-build.sh"

# Unix folders as wine names them (drive Z: is the root).
winpath() { local p="${1//\//\\}"; echo "Z:$p"; }
runtime=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
export WINEPATH="$(winpath "$prefix/bin");$(winpath "$runtime");$(winpath /usr/x86_64-w64-mingw32/lib)"
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all
# A crash ends the program instead of starting wine's debugger, which would wait for ever;
# no .NET or browser engine is wanted.
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree,mshtml="
# libthai's dictionary (Pango's Thai line breaks) is where the prefix has it.
export LIBTHAI_DICTDIR="$(winpath "$prefix/share/libthai")"
# The Windows build has no PostgreSQL driver: those rows skip themselves with the reason.
unset RPQLX_TEST_PG RPQLX_TEST_PG_STANDBY

# One wine server serves every test. The first start makes the prefix (a few seconds) and wine's
# services, which stay while the server runs: started later, by a test, they would hold its
# output open and CTest would wait for them.
wineserver="$(dirname "$(readlink -f "$wine")")/wineserver"
command -v wineserver >/dev/null && wineserver="$(command -v wineserver)"
mkdir -p "$WINEPREFIX"
"$wineserver" -p </dev/null >/dev/null 2>&1 || true # fails when the prefix's server runs already
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
if ! "$wine" cmd /c exit </dev/null >"$build/wine-start.log" 2>&1; then
  skip "wine cannot start here: $(tail -n 1 "$build/wine-start.log")"
fi
# Wine's temporary folder on drive Z: too, in the build folder: the tests name the source tree
# without a drive, which Windows reads on the drive of the working directory, and the tests work
# in temporary folders. Wine takes TMP and TEMP from its registry only.
temp="$build/wine-temp"
rm -rf "$temp" && mkdir -p "$temp"
for v in TMP TEMP; do
  "$wine" reg add 'HKCU\Environment' /v "$v" /t REG_SZ /d "$(winpath "$temp")" /f \
    </dev/null >>"$build/wine-start.log" 2>&1
done

echo "Windows build under wine ($("$wine" --version 2>/dev/null || echo wine)):"
cd "$build"
rc=0
ctest --output-on-failure --parallel "${RPQLX_JOBS:-$(($(nproc) < 12 ? $(nproc) : 12))}" "$@" || rc=1
"$wineserver" -k >/dev/null 2>&1 || true
trap - EXIT

# The setup program, installed, upgraded and removed under wine, and the demo started from the
# installed folder (only for the whole suite: CTest arguments choose tests).
if [ $# -eq 0 ]; then
  "$root/scripts/windows-install-test.sh" || rc=1
fi
exit "$rc"
