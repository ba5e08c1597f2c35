#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing.
set -eu

PACKAGES="cmake ninja-build g++ pkg-config git
nlohmann-json3-dev libsqlite3-dev libglm-dev libfmt-dev libpcre2-dev libbullet-dev librecast-dev
libgtest-dev libgmock-dev libbenchmark-dev
libsdl2-dev libepoxy-dev libpng-dev
xvfb xauth libgl1-mesa-dri
clang-tidy"

missing=""
for pkg in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $pkg" ;;
    esac
done

[ -z "$missing" ] && exit 0

echo "Installing missing packages:$missing" >&2
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
