#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest on the offscreen platform.
# A throw-away PostgreSQL server and a streaming standby of it are started for the tests that use
# them (scripts/pg-test-server.sh) and stopped at the end; without them those tests are skipped. The Win32 layer is then built with mingw-w64 and tested under wine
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
    # A streaming standby for the tests of reports read from a replica.
    if "$root/scripts/pg-test-server.sh" standby; then
      export RPQLX_TEST_PG_STANDBY="$("$root/scripts/pg-test-server.sh" standby-env)"
    fi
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
