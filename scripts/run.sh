#!/usr/bin/env bash
# Installs missing packages, builds Kivo and starts it with the given options.
source "$(dirname "$0")/common.sh"
kivo_install_missing "${KIVO_RUN_PACKAGES[@]}"
kivo_build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$KIVO_BUILD/kivo" "$@"
fi
exec "$KIVO_BUILD/kivo" "$@"
