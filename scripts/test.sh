#!/usr/bin/env bash
# Installs missing packages, builds Kivo and runs every test.
source "$(dirname "$0")/common.sh"
kivo_install_missing
kivo_build
cd "$KIVO_BUILD"
export QT_QPA_PLATFORM=offscreen
set +e
ctest --output-on-failure -j "$(nproc)"
exit $?
