#!/bin/sh
# Installs the Debian packages the build, the tests and the game need, only those missing.
set -e
PACKAGES="build-essential cmake ninja-build ccache pkg-config libsdl2-dev libsdl2-image-dev \
libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev fontconfig fonts-ipafont-gothic \
libgtest-dev libbenchmark-dev lame xvfb xauth clang python3"
# With --window-tools also what a developer needs to drive the game in a virtual display
# by hand: keys sent to the window (xdotool) and screen grabs saved as PNG (xwd, netpbm).
if [ "$1" = "--window-tools" ]; then
  PACKAGES="$PACKAGES xdotool x11-apps netpbm"
fi
MISSING=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    MISSING="$MISSING $p"
  fi
done
if [ -n "$MISSING" ]; then
  SUDO=""
  if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
  echo "Installing:$MISSING"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $MISSING
fi
