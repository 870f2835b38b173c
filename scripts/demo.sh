#!/usr/bin/env bash
# Demo: installs what is missing, builds, creates the demo databases when they do not exist,
# copies the report templates into demo-data/ and starts RPQLX the way the menu program does:
# RPQLX <menu id> <user id> QLX 0 <selector>.
#   scripts/demo.sh [selector]        (selector 2, the delivery-loading form, by default)
# Environment: RPQLX_DEMO_USER (default 34, a Thai user with every right), RPQLX_DEMO_DIR,
# RPQLX_PRODUCT_SEARCH (0-9: the company's product search layout, SQLite demo),
# RPQLX_DEMO_BACKEND: sqlite (default; files in demo-data/data) or postgresql (a throw-away
# local cluster in demo-data/pg, started by scripts/pg-test-server.sh and stopped, with its
# databases, when the program ends).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
selector="${1:-2}"
user="${RPQLX_DEMO_USER:-34}"
demo="${RPQLX_DEMO_DIR:-$root/demo-data}"
build="${RPQLX_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target demo

backend="${RPQLX_DEMO_BACKEND:-sqlite}"
mkdir -p "$demo/data"
[ -f "$demo/Server.Dat" ] || printf 'LOCAL\n' > "$demo/Server.Dat"
pg=false
case "$backend" in
  sqlite)
    if [ ! -f "$demo/data/XQV_CONFIG.sqlite" ] || [ ! -f "$demo/data/QLX.sqlite" ]; then
      "$build/src/demo/RPQLX-demodata" --data-folder "$demo/data"
    fi
    if [ -n "${RPQLX_PRODUCT_SEARCH:-}" ]; then
      "$build/src/demo/RPQLX-demodata" --data-folder "$demo/data" --product-search "$RPQLX_PRODUCT_SEARCH"
    fi
    ;;
  postgresql)
    pg=true
    export RPQLX_PG_TEST_DIR="$demo/pg"
    "$root/scripts/pg-test-server.sh" start
    trap '"$root/scripts/pg-test-server.sh" stop' EXIT
    trap 'exit 143' TERM INT
    conn="$("$root/scripts/pg-test-server.sh" env)"
    port="$(sed -E 's/.*port=([0-9]+).*/\1/' <<<"$conn")"
    RPQLX_DB_PASSWORD="$(sed -E 's/.*password=([^ ]+).*/\1/' <<<"$conn")"
    export RPQLX_DB_PASSWORD
    "$build/src/demo/RPQLX-demodata" --backend postgresql --host 127.0.0.1 --port "$port"
    # The settings of this run; the password stays in the environment, not in the file.
    export RPQLX_BACKEND=postgresql RPQLX_DB_HOST=127.0.0.1 RPQLX_DB_PORT="$port"
    ;;
  *)
    echo "RPQLX_DEMO_BACKEND must be sqlite or postgresql" >&2
    exit 2
    ;;
esac
if [ ! -f "$demo/RPQLX.ini" ]; then
  printf '[database]\nbackend=sqlite\ndatafolder=data\n' > "$demo/RPQLX.ini"
fi
cp -f "$root"/templates/RP_*.frf "$demo"/ 2>/dev/null || true

# The demo's menu entry for each module selector (db/README.md lists them).
case "$selector" in
  1) menu=11 ;;
  2) menu=12 ;;
  100|101|102|103|104|105|106) menu="$selector" ;;
  *) menu=12 ;;
esac

cd "$demo"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$demo/.runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi
run=("$build/src/app/RPQLX" "$menu" "$user" QLX 0 "$selector")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}")
fi
if $pg; then
  "${run[@]}"   # not exec: the cluster is stopped when the program ends
else
  exec "${run[@]}"
fi
