#!/usr/bin/env bash
# Renews the README's screenshots in docs/images/: the delivery-loading form with a stored demo
# document, and the preview of the daily shipping plan. Runs the demo (scripts/demo.sh) on a
# private X server (Xvfb) with a window manager, drives it with xdotool and captures the windows
# with xwd. Installs what is missing (xvfb, openbox, xdotool, x11-apps, netpbm).
#   scripts/screenshots.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/docs/images"
"$root/scripts/setup.sh"
extra=(xvfb xauth openbox xdotool x11-apps netpbm)
missing=()
for p in "${extra[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
"$root/scripts/build.sh"
mkdir -p "$out"

# A display of our own; keyboard focus after a dialog needs the window manager.
display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$wm" "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

# The program's window: the first visible window of process $1 whose title matches $2 and
# that is still there half a second later (the splash comes first and goes once the database
# is connected).
window_of() {
  local pid="$1" title="$2" w
  for _ in $(seq 300); do
    w="$(xdotool search --onlyvisible --pid "$pid" --name "$title" 2>/dev/null | head -n 1 || true)"
    if [ -n "$w" ]; then
      sleep 0.5
      if xdotool search --onlyvisible --pid "$pid" --name "$title" 2>/dev/null | grep -qx "$w"; then
        echo "$w"
        return 0
      fi
    fi
    sleep 0.1
  done
  echo "no window '$title' of process $pid" >&2
  return 1
}
capture() { # window, file
  sleep 1 # let the window finish painting
  xwd -silent -id "$1" | xwdtopnm 2>/dev/null | pnmtopng > "$2"
  echo "wrote ${2#"$root"/}"
}
start_demo() { # selector
  "$root/scripts/demo.sh" "$1" >/dev/null 2>&1 &
  app=$!
}
stop_demo() {
  # demo.sh execs the program, so its process id is the program's.
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
}

year="$(date +%Y)"
yy="${year:2:2}"

# The delivery-loading form: Enter moves from the date to the number field; the stored
# document SP<yy>00002 opens when the number field is left.
start_demo 2
form="$(window_of "$app" .)"
xdotool windowactivate --sync "$form"
sleep 1
xdotool key --window "$form" Return Return
xdotool type --delay 50 "SP${yy}00002"
xdotool key Return
capture "$form" "$out/supplying.png"
stop_demo

# The daily shipping plan (selector 103) over the demo's first quarter, then its preview: the
# preview is the program's second window.
start_demo 103
form="$(window_of "$app" .)"
xdotool windowactivate --sync "$form"
sleep 1
for field in "255 30 01/01/$year" "255 50 31/03/$year"; do
  read -r x y text <<<"$field"
  xdotool mousemove --window "$form" "$x" "$y" click 1
  xdotool key ctrl+a
  xdotool type --delay 30 "$text"
done
xdotool mousemove --window "$form" 70 220 click 1
preview=""
for _ in $(seq 100); do
  preview="$(xdotool search --onlyvisible --pid "$app" . 2>/dev/null | grep -vx "$form" | head -n 1 || true)"
  [ -n "$preview" ] && break
  sleep 0.1
done
[ -n "$preview" ] || { echo "the preview did not open" >&2; exit 1; }
xdotool windowactivate --sync "$preview" || true
capture "$preview" "$out/report-preview.png"
stop_demo
