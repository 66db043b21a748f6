#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorlix developers
#
# Installs the Debian 12 packages Vorlix needs to build, test and run. Does nothing when they are all present.
set -eu

packages="qt6-base-dev libqt6opengl6-dev libqcustomplot-dev libqcustomplot2.1-qt6 \
libgdal-dev gdal-bin mdbtools mdbtools-dev libsqlite3-dev sqlite3 libproj-dev libxlsxwriter-dev zlib1g-dev \
ninja-build cmake g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth ccache"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    run_as_root=""
elif command -v sudo >/dev/null 2>&1; then
    run_as_root="sudo"
else
    echo "setup-debian.sh: these packages are missing and installing them needs root:$missing" >&2
    exit 1
fi

echo "Installing:$missing"
$run_as_root apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $run_as_root apt-get install -y -qq --no-install-recommends $missing
