#!/usr/bin/env bash
# The Windows setup program as an office meets it, under wine: builds it (scripts/windows-setup.sh),
# installs it silently into a wine prefix of its own that knows none of the build's library
# folders, checks the installed folder, makes the demo databases with the installed
# RPQLX-demodata, opens every selector with the installed RPQLX on a private X server (wine's
# Windows platform plugin, not the offscreen one) and waits for its form, prints a report with the
# installed RPQLX-report and reads the PDF's Thai back, installs again over an office's changed
# Server.Dat, RPQLX.ini and template (which must stay), and uninstalls.
#   scripts/windows-install-test.sh [--screenshots]
# --screenshots renews docs/images/windows-supplying.png and windows-report-preview.png.
# Called by scripts/windows-test.sh; exit code 1 on the first failed check.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${RPQLX_WIN_BUILD_DIR:-$root/build-win}"
shots=false
[ "${1:-}" = "--screenshots" ] && shots=true

fail() { echo "windows install test: FAILED: $*" >&2; exit 1; }
step() { echo "windows install test: $*"; }

extra=(xvfb xauth openbox xdotool x11-utils x11-apps netpbm poppler-utils sqlite3)
missing=()
for p in "${extra[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

setup="$("$root/scripts/windows-setup.sh" | tail -n 1)"
[ -f "$setup" ] || fail "no setup program was built"
step "built $(basename "$setup") ($(du -h "$setup" | cut -f1))"

wine="$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)"
wineserver="$(dirname "$(readlink -f "$wine")")/wineserver"
command -v wineserver >/dev/null && wineserver="$(command -v wineserver)"
# A prefix that has never seen the build: the installed folder must carry every DLL it needs.
export WINEPREFIX="$build/wine-install" WINEDEBUG=-all WINEDLLOVERRIDES="winedbg.exe=d;mscoree,mshtml="
unset WINEPATH QT_QPA_PLATFORM QT_PLUGIN_PATH LIBTHAI_DICTDIR
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"

display=:$((300 + RANDOM % 200))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  "$wineserver" -k >/dev/null 2>&1 || true
  kill "$wm" "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
"$wine" cmd /c exit </dev/null >/dev/null 2>&1 || fail "wine cannot start"

# --- install --------------------------------------------------------------------------------
"$wine" "$setup" /S </dev/null >/dev/null 2>&1 || fail "the setup program ended with an error"
"$wineserver" -w
inst="$WINEPREFIX/drive_c/Program Files/RPQLX"
[ -d "$inst" ] || fail "nothing was installed in C:\\Program Files\\RPQLX"
for f in RPQLX.exe RPQLX-report.exe RPQLX-demodata.exe Uninstall.exe Qt6Core.dll Qt6Widgets.dll \
         Qt6Sql.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libsqlite3-0.dll \
         libcairo-2.dll libpango-1.0-0.dll libcurl.dll libxlsxwriter.dll \
         platforms/qwindows.dll sqldrivers/qsqlite.dll sqldrivers/qsqlodbc.dll \
         styles/qwindowsvistastyle.dll share/libthai/thbrk.tri fonts/Loma.ttf \
         Server.Dat RPQLX.ini RP_Supplying.frf templates/RP_Supplying.frf; do
  [ -f "$inst/$f" ] || fail "the installed folder lacks $f"
done
"$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\RPQLX' /v DisplayVersion \
  </dev/null 2>/dev/null | grep -q "$(sed -n 's/^project(RPQLX VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")" \
  || fail "no uninstall entry with the version"
step "installed $(find "$inst" -type f | wc -l) files into C:\\Program Files\\RPQLX"

# --- the demo from the installed folder ------------------------------------------------------
demo="$WINEPREFIX/drive_c/RPQLX-demo"
mkdir -p "$demo"
"$wine" "$inst/RPQLX-demodata.exe" --data-folder 'C:\RPQLX-demo\data' </dev/null >"$build/install-demodata.log" 2>&1 \
  || fail "RPQLX-demodata.exe: $(tail -n 3 "$build/install-demodata.log")"
[ -f "$demo/data/QLX.sqlite" ] || fail "RPQLX-demodata.exe made no QLX database"
# As Windows writes them: CR LF line ends.
printf 'LOCAL\r\n' >"$demo/Server.Dat"
printf '[database]\r\nbackend=sqlite\r\ndatafolder=data\r\n' >"$demo/RPQLX.ini"
cp "$inst"/RP_*.frf "$demo"/

caption() { sqlite3 "$demo/data/XQV_CONFIG.sqlite" "SELECT Caption FROM Menu WHERE Id = $1"; }
# The visible top-level windows whose title starts with $1 (the caption is text, not a pattern).
windows_titled() {
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
    [[ "$(xdotool getwindowname "$w" 2>/dev/null || true)" == "$1"* ]] && echo "$w"
  done
  return 0
}
# The first of them, once it stands for half a second.
window_titled() {
  local w
  for _ in $(seq 300); do
    w="$(windows_titled "$1" | head -n 1)"
    if [ -n "$w" ]; then
      sleep 0.5
      windows_titled "$1" | grep -qx "$w" && { echo "$w"; return 0; }
    fi
    sleep 0.2
  done
  return 1
}
start() { # menu id, selector
  (cd "$demo" && exec "$wine" "$inst/RPQLX.exe" "$1" 34 QLX 0 "$2" </dev/null >>"$build/install-demo.log" 2>&1) &
  app=$!
}
stop() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
  "$wineserver" -k >/dev/null 2>&1 || true
  "$wineserver" -w >/dev/null 2>&1 || true
}
capture() { # window, file
  sleep 1
  xwd -silent -id "$1" | xwdtopnm 2>/dev/null | pnmtopng >"$2"
  step "wrote ${2#"$root"/}"
}

: >"$build/install-demo.log"
year="$(date +%Y)"
for sel in 2 1 100 101 102 103 104 105 106; do
  case "$sel" in 1) menu=11 ;; 2) menu=12 ;; *) menu="$sel" ;; esac
  title="$(caption "$menu")"
  [ -n "$title" ] || fail "the demo has no menu entry $menu"
  start "$menu" "$sel"
  form="$(window_titled "$title")" || fail "selector $sel: no window \"$title\" (log: $(tail -n 3 "$build/install-demo.log"))"
  step "selector $sel opened \"$(xdotool getwindowname "$form")\""
  if $shots && [ "$sel" = 2 ]; then
    xdotool windowactivate --sync "$form" || true
    sleep 1
    xdotool key --window "$form" Return Return
    xdotool type --delay 80 "SP${year:2:2}00002"
    xdotool key Return
    sleep 2
    capture "$form" "$root/docs/images/windows-supplying.png"
  fi
  if $shots && [ "$sel" = 103 ]; then
    xdotool windowactivate --sync "$form" || true
    sleep 1
    for field in "255 30 01/01/$year" "255 50 31/03/$year"; do
      read -r x y text <<<"$field"
      xdotool mousemove --window "$form" "$x" "$y" click 1
      xdotool key ctrl+a
      xdotool type --delay 50 "$text"
    done
    xdotool mousemove --window "$form" 70 220 click 1
    preview=""
    for _ in $(seq 300); do
      preview="$(xdotool search --onlyvisible --name . 2>/dev/null | grep -vx "$form" | while read -r w; do
                   n="$(xdotool getwindowname "$w" 2>/dev/null || true)"
                   [ -n "$n" ] && [ "$n" != "$title" ] && echo "$w"; done | head -n 1 || true)"
      [ -n "$preview" ] && break
      sleep 0.1
    done
    [ -n "$preview" ] || fail "the report preview did not open"
    sleep 3
    capture "$preview" "$root/docs/images/windows-report-preview.png"
  fi
  stop
done

# --- a report without a window, from the installed folder -------------------------------------
(cd "$demo" && "$wine" "$inst/RPQLX-report.exe" --menu 103 --var "BeginDate=#$year-01-01#" \
   --var "EndDate=#$year-03-31#" --pdf 'C:\RPQLX-demo\plan.pdf' </dev/null >"$build/install-report.log" 2>&1) \
  || fail "RPQLX-report.exe: $(tail -n 3 "$build/install-report.log")"
text="$(pdftotext -layout "$demo/plan.pdf" - 2>/dev/null || true)"
grep -q "แผนจัดส่งสินค้าประจำวัน" <<<"$text" || fail "the PDF of RPQLX-report.exe lacks its Thai title"
step "RPQLX-report.exe printed the daily shipping plan ($(pdfinfo "$demo/plan.pdf" | sed -n 's/^Pages: *//p') pages)"

# --- an upgrade keeps the office's files ------------------------------------------------------
printf 'OFFICE-SQL\\SHIPPING\r\n' >"$inst/Server.Dat"
printf '[database]\r\nbackend=mssql\r\n; the office\r\n' >"$inst/RPQLX.ini"
printf '<!-- the office -->\n' >>"$inst/RP_Supplying.frf"
rm -f "$inst/templates/RP_Supplying.frf" "$inst/Qt6Core.dll"
"$wine" "$setup" /S </dev/null >/dev/null 2>&1 || fail "the second setup ended with an error"
"$wineserver" -w
grep -q "OFFICE-SQL" "$inst/Server.Dat" || fail "the upgrade replaced the office's Server.Dat"
grep -q "the office" "$inst/RPQLX.ini" || fail "the upgrade replaced the office's RPQLX.ini"
grep -q "the office" "$inst/RP_Supplying.frf" || fail "the upgrade replaced the office's template"
[ -f "$inst/Qt6Core.dll" ] && [ -f "$inst/templates/RP_Supplying.frf" ] || fail "the upgrade did not renew the program's files"
step "an upgrade renewed the program and kept the office's Server.Dat, RPQLX.ini and template"

# --- uninstall --------------------------------------------------------------------------------
"$wine" "$inst/Uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller ended with an error"
"$wineserver" -w
left="$(cd "$inst" 2>/dev/null && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')"
expected="$(printf '%s\n' RPQLX.ini Server.Dat $(cd "$demo" && ls RP_*.frf) | sort | tr '\n' ' ')"
[ "$left" = "$expected" ] || fail "the uninstaller left other files than the office's: $left"
if "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\RPQLX' </dev/null >/dev/null 2>&1; then
  fail "the uninstall entry is still there"
fi
step "uninstalled; left the office's Server.Dat, RPQLX.ini and templates"
