# Cross-builds for 64-bit Windows with Debian's mingw-w64 (the posix-thread compilers, which
# std::thread needs) against the libraries of scripts/windows-deps.sh, installed in one prefix:
# RPQLX_WIN_PREFIX (a cache variable or the environment variable of that name), by default
# ~/.cache/rpqlx-win/prefix. Qt's host tools (moc, rcc, uic) are Debian's, from /usr. Cross-built
# programs run under wine (CMAKE_CROSSCOMPILING_EMULATOR).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake ...

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_rpqlx_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_rpqlx_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_rpqlx_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${_rpqlx_triplet}-windres)

if(NOT RPQLX_WIN_PREFIX)
    if(DEFINED ENV{RPQLX_WIN_PREFIX} AND NOT "$ENV{RPQLX_WIN_PREFIX}" STREQUAL "")
        set(RPQLX_WIN_PREFIX "$ENV{RPQLX_WIN_PREFIX}")
    else()
        set(RPQLX_WIN_PREFIX "$ENV{HOME}/.cache/rpqlx-win/prefix")
    endif()
endif()
set(RPQLX_WIN_PREFIX "${RPQLX_WIN_PREFIX}" CACHE PATH "Prefix of the cross-built libraries")
# try_compile projects read this file again: hand them the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RPQLX_WIN_PREFIX)

# Libraries, headers and CMake packages only from the prefix and the mingw-w64 sysroot; programs
# (pkg-config, the host Qt tools) from the host.
set(CMAKE_FIND_ROOT_PATH "${RPQLX_WIN_PREFIX}" /usr/${_rpqlx_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_PREFIX_PATH "${RPQLX_WIN_PREFIX}")

# pkg-config reads the prefix's .pc files only, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${RPQLX_WIN_PREFIX}/lib/pkgconfig:${RPQLX_WIN_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# A cross-built Qt runs its code generators from the host's Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "Host Qt (Debian's)")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Host Qt's CMake packages")

find_program(RPQLX_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(RPQLX_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${RPQLX_WINE}")
endif()
