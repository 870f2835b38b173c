#!/usr/bin/env bash
# Cross-builds the program, its tools and its tests for 64-bit Windows with Debian's mingw-w64
# against the prefix of scripts/windows-deps.sh (${RPQLX_WIN_PREFIX:-~/.cache/rpqlx-win/prefix})
# into build-win/ (or $RPQLX_WIN_BUILD_DIR), warnings as errors as in the Linux builds. The first
# run configures (cmake/toolchain-mingw64.cmake); later runs build what changed.
#   scripts/windows-build.sh [TARGET...]   (RPQLX_JOBS: parallel jobs, default the cores up to 12)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="${RPQLX_WIN_PREFIX:-$HOME/.cache/rpqlx-win/prefix}"
build="${RPQLX_WIN_BUILD_DIR:-$root/build-win}"
if [ ! -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  echo "No Windows libraries in $prefix: build them with scripts/windows-deps.sh" >&2
  exit 1
fi
prefix="$(cd "$prefix" && pwd)"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" -DRPQLX_WIN_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE="${RPQLX_BUILD_TYPE:-RelWithDebInfo}" ${RPQLX_CMAKE_ARGS:-} >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
jobs="${RPQLX_JOBS:-$(($(nproc) < 12 ? $(nproc) : 12))}"
cmake --build "$build" --parallel "$jobs" "${targets[@]}"
