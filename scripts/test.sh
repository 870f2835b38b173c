#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest on the offscreen platform.
# A throw-away PostgreSQL server is started for the tests that use one (scripts/pg-test-server.sh)
# when that script is present. The Win32 layer is then built with mingw-w64 and tested under wine
# (scripts/wine-test.sh; skipped with the reason where that cannot run).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build="${RPQLX_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$build/xdg-runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cleanup() { :; }
if [ -x "$root/scripts/pg-test-server.sh" ]; then
  if "$root/scripts/pg-test-server.sh" start; then
    cleanup() { "$root/scripts/pg-test-server.sh" stop || true; }
    export RPQLX_TEST_PG="$("$root/scripts/pg-test-server.sh" env)"
  fi
fi
trap cleanup EXIT
cd "$build"
status=0
ctest --output-on-failure --parallel "${RPQLX_JOBS:-$(nproc)}" "$@" || status=$?
if [ -z "${RPQLX_NO_WINE:-}" ]; then
  "$root/scripts/wine-test.sh" || status=1
fi
exit "$status"
