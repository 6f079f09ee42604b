# Shared by run.sh and test.sh: install what is missing, then configure and build.
set -euo pipefail
KIVO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KIVO_BUILD="${KIVO_BUILD:-$KIVO_ROOT/build}"
KIVO_PACKAGES=(qt6-base-dev qt6-5compat-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
               libopencv-dev libquazip1-qt6-dev zlib1g-dev libssl-dev cmake ninja-build xvfb xauth g++)
# Only the window needs these: the default language is Japanese, and without a
# Japanese font its texts show as empty boxes.
KIVO_RUN_PACKAGES=(fonts-ipafont-gothic)

kivo_install_missing() {
  local missing=()
  for p in "${KIVO_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages; run as root:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

kivo_build() {
  cmake -S "$KIVO_ROOT" -B "$KIVO_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$KIVO_BUILD" -j "$(nproc)"
}
