#!/usr/bin/env bash
# Cross-builds for 64-bit Windows, with Debian's mingw-w64 (posix threads) and from Debian's own
# source packages, every library the Windows program links or loads: Qt 6.4 base, Cairo, Pango,
# HarfBuzz, GLib, FriBidi, pixman, libpng, zlib, SQLite, libcurl (SMTP over the Windows TLS,
# schannel), libxlsxwriter and libthai with its dictionary. Everything is installed into one prefix
# outside the clone, ${RPQLX_WIN_PREFIX:-~/.cache/rpqlx-win/prefix}, with the sources and build
# folders beside it; each package leaves a stamp there and is skipped while its stamp stands, so a
# second run takes seconds. Delete a stamp (share/rpqlx-win/stamps/<package>) to build that one
# again, or the prefix to start over. Installs the Debian packages it needs through apt-get.
#   scripts/windows-deps.sh [PACKAGE...]   (no argument: every package, in order)
# RPQLX_JOBS sets the parallel jobs (default: the cores, at most 12).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="${RPQLX_WIN_PREFIX:-$HOME/.cache/rpqlx-win/prefix}"
mkdir -p "$prefix"
prefix="$(cd "$prefix" && pwd)"
cache="$(dirname "$prefix")"
sources="$cache/src"     # Debian's source packages as downloaded
work="$cache/build"      # unpacked, patched sources and their build folders
logs="$cache/logs"
stamps="$prefix/share/rpqlx-win/stamps"
jobs="${RPQLX_JOBS:-$(($(nproc) < 12 ? $(nproc) : 12))}"
host=x86_64-w64-mingw32
export CC=$host-gcc-posix CXX=$host-g++-posix

# Package names in build order; a package needs only those before it.
all=(zlib libpng1.6 pixman libffi pcre2 libintl glib2.0 fribidi harfbuzz cairo libdatrie libthai
     pango1.0 sqlite3 curl libxlsxwriter qt6-base fonts)

tools=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64
  meson ninja-build cmake pkg-config autoconf automake libtool autopoint gettext make
  dpkg-dev tcl libdatrie1-bin nsis xz-utils bzip2 python3 qt6-base-dev qt6-base-dev-tools
  fonts-thai-tlwg fonts-noto-core fonts-dejavu-core
)

install_tools() {
  local missing=() p
  for p in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The .dsc of source package $1, downloaded once (apt needs a deb-src entry for Debian's archive,
# see /work/shared/TOOLCHAIN.md or README's Windows section).
dsc_of() {
  local f
  f="$(ls "$sources/$1"_*.dsc 2>/dev/null | sort -V | tail -n 1 || true)"
  if [ -z "$f" ]; then
    (cd "$sources" && apt-get source --download-only "$1" >/dev/null)
    f="$(ls "$sources/$1"_*.dsc | sort -V | tail -n 1)"
  fi
  echo "$f"
}

# Unpacks source package $1 with Debian's patches applied into $work/$1 (anew) and enters it.
unpack() {
  local dsc
  dsc="$(dsc_of "$1")"
  rm -rf "${work:?}/$1"
  dpkg-source --no-check -x "$dsc" "$work/$1" >/dev/null
  cd "$work/$1"
}

autotools() {
  ./configure --host=$host --prefix="$prefix" --enable-shared --disable-static \
    PKG_CONFIG_LIBDIR="$PKG_CONFIG_LIBDIR" PKG_CONFIG_PATH= \
    CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" "$@"
}

meson_build() {
  meson setup _win . --cross-file "$cross" --prefix "$prefix" --libdir lib --buildtype release \
    --wrap-mode nodownload -Ddefault_library=shared "$@"
  ninja -C _win -j "$jobs" install
}

cmake_build() {
  cmake -S . -B _win -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" \
    -DRPQLX_WIN_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build _win --parallel "$jobs"
  cmake --install _win
}

# --- one function a package ---------------------------------------------------------------------

build_zlib() {
  unpack zlib
  # Debian's source has no win32/ folder: the DLL goes without its version resource.
  sed -i 's/^if(MINGW)/if(FALSE)/; s/^endif(MINGW)/endif()/' CMakeLists.txt
  cmake_build -DINSTALL_PKGCONFIG_DIR="$prefix/lib/pkgconfig"
  rm -f "$prefix/lib/libzlibstatic.a"
  # zlib.pc and the other packages link -lz; zlib's CMake names the import library libzlib.dll.a.
  cp "$prefix/lib/libzlib.dll.a" "$prefix/lib/libz.dll.a"
}

build_libpng1.6() {
  unpack libpng1.6
  autotools
  make -j "$jobs" install
}

build_pixman() {
  unpack pixman
  meson_build -Dtests=disabled -Dgtk=disabled -Dlibpng=disabled -Dopenmp=disabled
}

build_libffi() {
  unpack libffi
  autotools --disable-docs --disable-multi-os-directory
  make -j "$jobs" install
}

build_pcre2() {
  unpack pcre2
  autotools --enable-pcre2-8 --disable-pcre2-16 --disable-pcre2-32 --enable-unicode
  make -j "$jobs" install
}

# GLib wants a libintl; this program's libraries translate nothing, so a stand-in that hands every
# message back untranslated serves (GLib's build would otherwise try to download one).
build_libintl() {
  mkdir -p "$work/libintl" && cd "$work/libintl"
  cat >libintl.h <<'EOF'
/* No-translation stand-in for GNU libintl: every message comes back as it was given. */
#ifndef RPQLX_LIBINTL_H
#define RPQLX_LIBINTL_H
#include <locale.h>
#ifndef LC_MESSAGES
#define LC_MESSAGES 1729
#endif
#ifdef __cplusplus
extern "C" {
#endif
char *gettext(const char *msgid) __attribute__((format_arg(1)));
char *dgettext(const char *domain, const char *msgid) __attribute__((format_arg(2)));
char *dcgettext(const char *domain, const char *msgid, int category) __attribute__((format_arg(2)));
char *ngettext(const char *msgid, const char *plural, unsigned long n)
    __attribute__((format_arg(1))) __attribute__((format_arg(2)));
char *dngettext(const char *domain, const char *msgid, const char *plural, unsigned long n)
    __attribute__((format_arg(2))) __attribute__((format_arg(3)));
char *dcngettext(const char *domain, const char *msgid, const char *plural, unsigned long n,
                 int category) __attribute__((format_arg(2))) __attribute__((format_arg(3)));
char *textdomain(const char *domain);
char *bindtextdomain(const char *domain, const char *dir);
char *bind_textdomain_codeset(const char *domain, const char *codeset);
#ifdef __cplusplus
}
#endif
#endif
EOF
  cat >intl.c <<'EOF'
#include "libintl.h"
char *gettext(const char *m) { return (char *)m; }
char *dgettext(const char *d, const char *m) { (void)d; return (char *)m; }
char *dcgettext(const char *d, const char *m, int c) { (void)d; (void)c; return (char *)m; }
char *ngettext(const char *m, const char *p, unsigned long n) { return (char *)(n == 1 ? m : p); }
char *dngettext(const char *d, const char *m, const char *p, unsigned long n)
{ (void)d; return (char *)(n == 1 ? m : p); }
char *dcngettext(const char *d, const char *m, const char *p, unsigned long n, int c)
{ (void)d; (void)c; return (char *)(n == 1 ? m : p); }
char *textdomain(const char *d) { return (char *)(d ? d : "messages"); }
char *bindtextdomain(const char *d, const char *dir) { (void)d; return (char *)dir; }
char *bind_textdomain_codeset(const char *d, const char *c) { (void)d; return (char *)c; }
EOF
  $CC -O2 -c intl.c -o intl.o
  $host-ar rcs libintl.a intl.o
  install -D -m 644 libintl.h "$prefix/include/libintl.h"
  install -D -m 644 libintl.a "$prefix/lib/libintl.a"
}

build_glib2.0() {
  unpack glib2.0
  meson_build -Dtests=false -Dnls=disabled -Dman=false -Dlibelf=disabled -Dsysprof=disabled \
    -Dgtk_doc=false -Dinstalled_tests=false -Dlibmount=disabled -Dselinux=disabled -Dxattr=false
}

build_fribidi() {
  unpack fribidi
  meson_build -Ddocs=false
}

build_harfbuzz() {
  unpack harfbuzz
  meson_build -Dglib=enabled -Dgobject=disabled -Dcairo=disabled -Dfreetype=disabled \
    -Dicu=disabled -Dgraphite2=disabled -Dchafa=disabled -Dgdi=disabled -Ddirectwrite=disabled \
    -Dcoretext=disabled -Dintrospection=disabled -Dtests=disabled -Ddocs=disabled \
    -Dbenchmark=disabled
}

build_cairo() {
  unpack cairo
  # Debian's export list for Linux clashes with the Windows one; cairo's _FORTIFY_SOURCE needs
  # __memcpy_chk, which the mingw-w64 runtime has only in a static libssp.
  patch -R -p1 --quiet <debian/patches/03_export-symbols.patch
  sed -i 's/-D_FORTIFY_SOURCE=2//' build/configure.ac.warnings
  GTKDOCIZE=true NOCONFIGURE=1 autoreconf -fi # no manual is built, and gtk-doc is not needed
  autotools --enable-win32 --enable-win32-font --enable-pdf --enable-png --disable-ft \
    --disable-fc --disable-xlib --disable-xcb --disable-script --disable-ps --disable-svg \
    --disable-gtk-doc --disable-interpreter --disable-trace --disable-symbol-lookup \
    --disable-full-testing --disable-gobject
  make -C src -j "$jobs" install
  test -f "$prefix/bin/libcairo-2.dll" # libtool falls back to a static library and exits 0
}

build_libdatrie() {
  unpack libdatrie
  # The library needs no iconv; only its trietool does, which is not built (the host's trietool
  # builds libthai's dictionary).
  autotools --disable-doxygen-doc ac_cv_func_iconv_open=yes datrie_cv_langinfo_codeset=yes
  make -C datrie -j "$jobs" install
  make install-pkgconfigDATA
}

build_libthai() {
  unpack libthai
  autotools --disable-doxygen-doc --disable-dict
  make -C src -j "$jobs" install
  make -C include install
  make install-pkgconfigDATA
  # The dictionary: the word lists compiled into a trie by the host's trietool, as data/Makefile.am
  # does it.
  cd data
  cat tdict-*.txt | LC_ALL=C sort -u >tdict.txt
  rm -f thbrk.tri
  trietool thbrk add-list -e utf-8 tdict.txt
  install -D -m 644 thbrk.tri "$prefix/share/libthai/thbrk.tri"
}

build_pango1.0() {
  unpack pango1.0
  # A font that DirectWrite cannot describe (some under wine) has no description at all: skip it
  # as one without a family name, instead of a critical warning on standard error for each.
  sed -i 's/  if (!pango_font_description_get_family (description))$/  if (!description || !pango_font_description_get_family (description))/' \
    pango/pangowin32-fontmap.c
  grep -q '!description || !pango_font_description_get_family' pango/pangowin32-fontmap.c
  meson_build -Dfontconfig=disabled -Dfreetype=disabled -Dxft=disabled -Dlibthai=enabled \
    -Dintrospection=disabled -Dcairo=enabled -Dgtk_doc=false -Dinstall-tests=false \
    -Dsysprof=disabled
}

build_sqlite3() {
  unpack sqlite3
  # The amalgamation is made by the host's tools (tclsh); the library from it by the cross compiler,
  # with the options Debian's library has.
  mkdir -p _host && (cd _host && CC=gcc CXX=g++ ../configure >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  local opts=(-DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_ENABLE_FTS3 -DSQLITE_ENABLE_FTS3_PARENTHESIS
              -DSQLITE_ENABLE_FTS4 -DSQLITE_ENABLE_FTS5 -DSQLITE_ENABLE_RTREE -DSQLITE_ENABLE_JSON1
              -DSQLITE_ENABLE_UNLOCK_NOTIFY -DSQLITE_ENABLE_DBSTAT_VTAB -DSQLITE_SECURE_DELETE
              -DSQLITE_MAX_VARIABLE_NUMBER=250000 -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_MATH_FUNCTIONS
              "-DSQLITE_API=__declspec(dllexport)")
  $CC -O2 "${opts[@]}" -shared _host/sqlite3.c -o libsqlite3-0.dll \
    -Wl,--out-implib,libsqlite3.dll.a
  install -D -m 755 libsqlite3-0.dll "$prefix/bin/libsqlite3-0.dll"
  install -D -m 644 libsqlite3.dll.a "$prefix/lib/libsqlite3.dll.a"
  install -D -m 644 _host/sqlite3.h "$prefix/include/sqlite3.h"
  install -D -m 644 src/sqlite3ext.h "$prefix/include/sqlite3ext.h"
  local version
  version="$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' _host/sqlite3.h)"
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
}

build_curl() {
  unpack curl
  cmake_build -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF \
    -DCURL_USE_LIBPSL=OFF -DUSE_LIBIDN2=OFF -DUSE_NGHTTP2=OFF -DCURL_DISABLE_LDAP=ON \
    -DCURL_ZLIB=ON -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF \
    -DENABLE_MANUAL=OFF -DBUILD_SHARED_LIBS=ON
}

build_libxlsxwriter() {
  unpack libxlsxwriter
  cmake_build -DBUILD_SHARED_LIBS=ON -DUSE_SYSTEM_MINIZIP=OFF -DBUILD_TESTS=OFF \
    -DBUILD_EXAMPLES=OFF
}

build_qt6-base() {
  unpack qt6-base
  mkdir -p _win && cd _win
  # SQLite is the prefix's, the one the program links; the other third-party parts Qt brings.
  ../configure -prefix "$prefix" -release -xplatform win32-g++ -qt-host-path /usr \
    -nomake examples -nomake tests -no-opengl -no-dbus -no-icu -no-feature-tabletevent \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz -system-sqlite \
    -sql-sqlite -sql-odbc -no-sql-psql -no-sql-mysql -no-sql-ibase -no-sql-db2 -no-sql-oci \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" \
    -DRPQLX_WIN_PREFIX="$prefix" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  cmake --build . --parallel "$jobs"
  cmake --install .
}

# Qt's offscreen platform on Windows (the tests' platform) reads fonts only from the folder
# lib/fonts of its prefix: the Thai fonts of the templates and forms (TLWG, Noto Sans Thai) and
# DejaVu Sans, Debian's own files.
build_fonts() {
  mkdir -p "$prefix/lib/fonts"
  cp /usr/share/fonts/truetype/tlwg/*.ttf /usr/share/fonts/truetype/noto/Noto*Thai-*.ttf \
    /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf "$prefix/lib/fonts/"
}

# --- driver -------------------------------------------------------------------------------------

install_tools
mkdir -p "$sources" "$work" "$logs" "$stamps"
cross="$cache/meson-cross.ini"
cat >"$cross" <<EOF
[binaries]
c = '$CC'
cpp = '$CXX'
ar = '$host-ar'
strip = '$host-strip'
windres = '$host-windres'
pkgconfig = 'pkg-config'

[properties]
needs_exe_wrapper = true
pkg_config_libdir = '$prefix/lib/pkgconfig:$prefix/share/pkgconfig'

[built-in options]
c_args = ['-I$prefix/include']
cpp_args = ['-I$prefix/include']
c_link_args = ['-L$prefix/lib']
cpp_link_args = ['-L$prefix/lib']

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
EOF

wanted=("$@")
[ ${#wanted[@]} -eq 0 ] && wanted=("${all[@]}")
started=$SECONDS
for pkg in "${wanted[@]}"; do
  stamp="$stamps/$pkg"
  if [ -f "$stamp" ]; then
    echo "$pkg: installed ($(cat "$stamp"))"
    continue
  fi
  echo -n "$pkg: building ... "
  t0=$SECONDS
  # Not in a condition, where the subshell would ignore its failures (set -e).
  set +e
  (set -euo pipefail; export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig" PKG_CONFIG_PATH=
   "build_$pkg") >"$logs/$pkg.log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    echo "FAILED (log: $logs/$pkg.log)"
    tail -n 30 "$logs/$pkg.log"
    exit 1
  fi
  case "$pkg" in
    libintl | fonts) version=local ;;
    *) version="$(sed -n 's/^Version: //p' "$(dsc_of "$pkg")")" ;;
  esac
  echo "$version, built $(date -u +%F) in $((SECONDS - t0)) s" >"$stamp"
  echo "done in $((SECONDS - t0)) s"
done
echo "Windows libraries in $prefix ($(du -sh "$prefix" | cut -f1)); this run took $((SECONDS - started)) s"
