#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-qpa-plugins libgl-dev
    libbenchmark-dev libsqlite3-dev sqlite3
    fonts-liberation2 poppler-utils
    chromium python3-icalendar tzdata
    clang libclang-rt-14-dev llvm lld clang-format
    libqt6sql6-psql postgresql
    adwaita-icon-theme libqt6svg6
)
# `make translations` asks for Qt's localisation tools (lupdate) as well.
if [ "${1:-}" = "--translations" ]; then
    packages+=(qt6-l10n-tools)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null; then
    sudo="sudo"
else
    echo "Missing packages (${missing[*]}) and neither root nor sudo to install them." >&2
    exit 1
fi
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
