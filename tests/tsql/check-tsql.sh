#!/usr/bin/env bash
# The T-SQL check (ctest tst_tsql_parse): every batch of db/mssql/*.sql is re-runnable (it
# begins with a guard: IF OBJECT_ID(...) IS NULL, IF NOT EXISTS (...) or CREATE OR ALTER), and
# sqlfluff's tsql dialect parses every batch of db/mssql/*.sql and every statement the program
# sends to SQL Server (collected by tsql_statements). Exits 77 (skipped) when sqlfluff is not
# installed (Debian's sqlfluff, which scripts/setup.sh installs).
#   check-tsql.sh SOURCE-DIR TSQL-STATEMENTS-PROGRAM WORK-DIR
set -euo pipefail
source_dir="$1"
collector="$2"
work="$3"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$work"

status=0
# A batch that creates without a guard fails when the script runs again over its own objects.
for script in "$source_dir"/db/mssql/*.sql; do
  awk -v file="$script" '
    function check() {
      if (code != "" && code !~ /^(IF[ \t]+OBJECT_ID[ \t]*\(.*\)[ \t]+IS[ \t]+NULL|IF[ \t]+NOT[ \t]+EXISTS|CREATE[ \t]+OR[ \t]+ALTER)/) {
        printf "%s: batch %d (line %d) has no guard: %s\n", file, batch, first, substr(code, 1, 80)
        bad = 1
      }
      code = ""
    }
    BEGIN { batch = 1; bad = 0 }
    /^[ \t]*\/[ \t]*$/ { check(); batch++; next }
    {
      line = $0
      sub(/--.*/, "", line)
      if (code == "" && line ~ /[^ \t]/) { first = NR; sub(/^[ \t]+/, "", line) }
      if (line ~ /[^ \t]/) code = code " " line
      sub(/^ /, "", code)
    }
    END { check(); exit bad }
  ' "$script" || status=1
done

if ! sqlfluff="$(command -v sqlfluff)"; then
  [ "$status" -eq 0 ] || exit "$status"
  echo "skipped: sqlfluff is not installed (Debian's sqlfluff; scripts/setup.sh installs it)"
  exit 77
fi
# sqlfluff's own interpreter: another python3 on PATH (a pyenv one) may lack its modules.
python="$(sed -n '1s/^#!//p' "$sqlfluff")"
[ -x "${python%% *}" ] || python=python3

"$collector" "$work/program-statements.sql"
"$python" "$here/parse_tsql.py" "$source_dir"/db/mssql/*.sql "$work/program-statements.sql" \
  || status=1
exit "$status"
