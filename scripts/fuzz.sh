#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer and the address and
# undefined-behaviour sanitizers (into build-fuzz/, or $RPQLX_FUZZ_BUILD_DIR) and runs each for
# SECONDS (default 60). What a target finds is kept in build-fuzz/fuzz-corpus/<target>; a crash
# leaves its input in build-fuzz/fuzz-artifacts/ and the script ends with exit code 1. Copy
# such an input into tests/fuzz/corpus/<target>/ once it is mended, so the suite keeps it.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. scripts/fuzz.sh 300 expression template
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${RPQLX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=()
  for f in "$root"/tests/fuzz/fuzz_*.cpp; do
    n="$(basename "$f" .cpp)"
    targets+=("${n#fuzz_}")
  done
fi

"$root/scripts/setup.sh"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DRPQLX_FUZZ=ON >/dev/null
fi
cmake --build "$build" --parallel "${RPQLX_JOBS:-$(nproc)}" \
  --target $(printf 'fuzz_%s ' "${targets[@]}")

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$build/xdg-runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$build/fuzz-artifacts"
failed=0
for t in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$t"
  mkdir -p "$corpus"
  seeds=("$root/tests/fuzz/corpus/$t")
  if [ "$t" = template ]; then seeds+=("$root/templates"); fi
  echo "== fuzz_$t for ${seconds}s"
  if ! (cd "$build/fuzz-corpus" && "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" \
        -timeout=20 -artifact_prefix="$build/fuzz-artifacts/${t}-" "$corpus" "${seeds[@]}"); then
    echo "fuzz_$t found a fault: see $build/fuzz-artifacts/" >&2
    failed=1
  fi
done
exit $failed
