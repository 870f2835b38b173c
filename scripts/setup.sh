#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when any is missing.
# Idempotent and quick when everything is present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc libqt6sql6-psql libgl-dev
  libsqlite3-dev unixodbc-dev tdsodbc python3 libcurl4-openssl-dev
  libcairo2-dev libpango1.0-dev libharfbuzz-dev libxlsxwriter-dev
  fonts-thai-tlwg fonts-noto-core
  postgresql poppler-utils mupdf-tools xvfb xauth unzip sqlfluff
  libreoffice-writer-nogui libreoffice-calc-nogui
  clang clang-tidy
  g++-mingw-w64-x86-64 wine64
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
