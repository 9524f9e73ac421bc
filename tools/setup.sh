#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing.
# Unattended: no prompts. Needs root (or sudo) only when something is missing.
#   tools/setup.sh [--flightgear]
# --flightgear also installs FlightGear (about 1.8 GB with its data) and what runs it
# without a screen (Xvfb, a D-Bus session, software GL): the cockpit can then fly it
# (tools/fly-flightgear.sh) and ./test.sh runs the real flight with it.
set -eu

PACKAGES="build-essential cmake g++ clang libclang-rt-14-dev pkg-config libgtest-dev libgmock-dev libbenchmark-dev
qt6-base-dev libgl-dev libopenal-dev libsdl2-dev libgeographiclib-dev geographiclib-tools libnanoflann-dev zlib1g-dev sox
poppler-utils fonts-dejavu-core"

for option in "$@"; do
  case "$option" in
    --flightgear) PACKAGES="$PACKAGES flightgear xvfb xauth dbus libgl1-mesa-dri" ;;
    *) echo "usage: tools/setup.sh [--flightgear]" >&2; exit 2 ;;
  esac
done

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -q --no-install-recommends $missing
fi
