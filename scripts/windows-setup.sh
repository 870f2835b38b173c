#!/usr/bin/env bash
# Builds the Windows setup program, build-win/RPQLX-setup-<version>.exe: the Windows build
# (scripts/windows-build.sh), its deploy step (`cmake --install`) into build-win/deploy, and
# Debian's NSIS (makensis) on packaging/windows/RPQLX.nsi with the list of that folder.
#   scripts/windows-setup.sh      (prints the setup program's path last)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${RPQLX_WIN_BUILD_DIR:-$root/build-win}"
command -v makensis >/dev/null || {
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends nsis
}

"$root/scripts/windows-build.sh" RPQLX RPQLX-report RPQLX-demodata >/dev/null
deploy="$build/deploy"
rm -rf "$deploy"
# Not stripped: stripped with mingw-w64's strip, the program ends in a crash at the end of its
# first worker thread (in the destructor of Qt's thread-local PCRE2 stack), which the same
# files unstripped do not.
cmake --install "$build" --prefix "$deploy" >"$build/deploy.log"
version="$(sed -n 's/^project(RPQLX VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"

# The deploy folder as NSIS macros: the files every setup writes, the office's files (written
# only where none exists) and the uninstaller's list, which leaves the office's files alone.
list="$build/setup-files.nsh"
win() { echo "${1//\//\\}"; }
office() { case "$1" in Server.Dat|RPQLX.ini|RP_*.frf) return 0 ;; *) return 1 ;; esac; }
{
  echo '!macro RPQLX_INSTALL_FILES'
  (cd "$deploy" && find . -type d | sort) | while read -r d; do
    d="${d#./}"; [ "$d" = "." ] && d=""
    files=()
    while IFS= read -r f; do files+=("$f"); done < <(cd "$deploy/${d:-.}" && find . -maxdepth 1 -type f | sort)
    [ ${#files[@]} -eq 0 ] && continue
    echo "  SetOutPath \"\$INSTDIR${d:+\\$(win "$d")}\""
    for f in "${files[@]}"; do
      f="${f#./}"
      [ -z "$d" ] && office "$f" && continue
      echo "  File \"$deploy/${d:+$d/}$f\""
    done
  done
  # The shipped templates, always renewed, beside the office's copies.
  echo "  SetOutPath \"\$INSTDIR\\templates\""
  for f in "$deploy"/RP_*.frf; do echo "  File \"$f\""; done
  echo '!macroend'

  echo '!macro RPQLX_INSTALL_OFFICE_FILES'
  for f in "$deploy"/Server.Dat "$deploy"/RPQLX.ini "$deploy"/RP_*.frf; do echo "  File \"$f\""; done
  echo '!macroend'

  echo '!macro RPQLX_UNINSTALL_FILES'
  (cd "$deploy" && find . -type f | sort) | while read -r f; do
    f="${f#./}"
    office "$f" && continue
    echo "  Delete \"\$INSTDIR\\$(win "$f")\""
  done
  for f in "$deploy"/RP_*.frf; do echo "  Delete \"\$INSTDIR\\templates\\$(basename "$f")\""; done
  echo "  RMDir \"\$INSTDIR\\templates\""
  # Folders deepest first; RMDir leaves a folder that still holds something.
  (cd "$deploy" && find . -mindepth 1 -type d | sort -r) | while read -r d; do
    echo "  RMDir \"\$INSTDIR\\$(win "${d#./}")\""
  done
  echo '!macroend'
} >"$list"

setup="$build/RPQLX-setup-$version.exe"
makensis -V2 -DVERSION="$version" -DFILES="$list" -DOUTFILE="$setup" \
  "$root/packaging/windows/RPQLX.nsi"
echo "$setup"
