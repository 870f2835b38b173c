#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file of src/, using the
# compile commands of the build (scripts/build.sh makes them). Any finding fails the run.
#   scripts/tidy.sh [file-regex]      (all of src/ by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${RPQLX_BUILD_DIR:-$root/build}"
[ -f "$build/compile_commands.json" ] || "$root/scripts/build.sh"
# The generated moc sources of the build are not ours to tidy; the headers of src/ are
# checked through the files that include them (HeaderFilterRegex).
filter="${1:-$root/src/.*\\.cpp\$}"
run-clang-tidy -p "$build" -j "${RPQLX_JOBS:-$(nproc)}" -quiet \
  "$filter" > "$build/clang-tidy.log" 2>&1 || {
  sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E -A3 '(warning|error):' | grep -v '^[0-9]* warnings generated' >&2
  echo "clang-tidy found problems (full log: $build/clang-tidy.log)" >&2
  exit 1
}
echo "clang-tidy: no findings in src/"
