#!/bin/sh
# Installs the Debian packages needed to build, run and test the engine.
# Idempotent: does nothing when everything is present; runs apt-get update only
# when something is missing.
set -eu

PACKAGES="
build-essential
cmake
pkg-config
git
libzip-dev
zlib1g-dev
libsdl2-dev
libsdl2-image-dev
libepoxy-dev
libgl1-mesa-dri
libegl-mesa0
libegl1
libpugixml-dev
libsndfile1-dev
libopenmpt-dev
libavformat-dev
libavcodec-dev
libswscale-dev
libswresample-dev
libavutil-dev
nlohmann-json3-dev
libgtest-dev
libgmock-dev
libbenchmark-dev
ccache
clang
libclang-rt-14-dev
time
librsvg2-bin
espeak-ng
ffmpeg
desktop-file-utils
appstream
shared-mime-info
groff-base
libtomlplusplus-dev
libfreetype-dev
fonts-dejavu-core
python3
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

echo "install-deps: installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $missing
