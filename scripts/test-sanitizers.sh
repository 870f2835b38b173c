#!/usr/bin/env bash
# The whole suite on a second build, made by clang with the address and undefined-behaviour
# sanitizers (build-sanitize/, or $RPQLX_SANITIZE_BUILD_DIR). A leak, an invalid access or
# undefined behaviour fails the test that ran into it; tests/lsan.supp lists the leak reports
# of the font and Qt library caches, which are not ours.
#   scripts/test-sanitizers.sh [ctest arguments]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export RPQLX_BUILD_DIR="${RPQLX_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
export RPQLX_CMAKE_ARGS="-DRPQLX_SANITIZE=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++"
# The Win32 layer is no different in this build; scripts/test.sh tests it once.
export RPQLX_NO_WINE=1
# Full stacks for every allocation: the suppressions match frames deep in Qt's and fontconfig's
# stacks, which the fast unwinder does not always reach.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec "$root/scripts/test.sh" "$@"
