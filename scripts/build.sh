#!/usr/bin/env bash
# Configures (once) and builds the project into build/ (or $RPQLX_BUILD_DIR); RPQLX_CMAKE_ARGS
# adds options to the first configure (scripts/test-sanitizers.sh uses it). Arguments go to the
# build ("--target demo" builds only what the demo runs).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${RPQLX_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${RPQLX_BUILD_TYPE:-RelWithDebInfo}" \
    ${RPQLX_CMAKE_ARGS:-} >/dev/null
fi
cmake --build "$build" --parallel "${RPQLX_JOBS:-$(nproc)}" "$@"
