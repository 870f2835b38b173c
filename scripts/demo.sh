#!/usr/bin/env bash
# Demo on the embedded SQLite backend: installs what is missing, builds, creates the demo
# databases in demo-data/ when they do not exist, copies the report templates there and starts
# RPQLX the way the menu program does: RPQLX <menu id> <user id> QLX 0 <selector>.
#   scripts/demo.sh [selector]        (selector 2, the delivery-loading form, by default)
# Environment: RPQLX_DEMO_USER (default 34, a Thai user with every right), RPQLX_DEMO_DIR,
# RPQLX_PRODUCT_SEARCH (0-9: the company's product search layout).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
selector="${1:-2}"
user="${RPQLX_DEMO_USER:-34}"
demo="${RPQLX_DEMO_DIR:-$root/demo-data}"
build="${RPQLX_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh"

mkdir -p "$demo/data"
if [ ! -f "$demo/data/XQV_CONFIG.sqlite" ] || [ ! -f "$demo/data/QLX.sqlite" ]; then
  "$build/src/demo/RPQLX-demodata" --data-folder "$demo/data"
fi
if [ -n "${RPQLX_PRODUCT_SEARCH:-}" ]; then
  "$build/src/demo/RPQLX-demodata" --data-folder "$demo/data" --product-search "$RPQLX_PRODUCT_SEARCH"
fi
[ -f "$demo/Server.Dat" ] || printf 'LOCAL\n' > "$demo/Server.Dat"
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
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/src/app/RPQLX" "$menu" "$user" QLX 0 "$selector"
fi
exec "$build/src/app/RPQLX" "$menu" "$user" QLX 0 "$selector"
