#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorlix developers
#
# The continuous-integration build: warnings are errors, every test runs, and the checkout must be left clean.
set -eu
cd "$(dirname "$0")/../.."
cmake -S . -B build -G Ninja -DVORLIX_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure -j2
if [ -n "$(git status --porcelain --untracked-files=all)" ]; then
    echo "the tests left files in the checkout:" >&2
    git status --porcelain --untracked-files=all >&2
    exit 1
fi
