#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Glowtrace need, only those missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  qt6-base-dev libxcb1-dev libgl-dev libsdl2-dev libpulse-dev libpipewire-0.3-dev libsoxr-dev libdbus-1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-liberation2 fonts-dejavu-extra fonts-dejavu-core fonts-ipafont-gothic
  xvfb xauth xdotool x11-utils imagemagick libx11-dev libxfixes-dev openbox sway qt6-wayland
  dbus at-spi2-core python3-pyatspi orca speech-dispatcher
  clang libclang-rt-dev clang-format
  desktop-file-utils appstream dpkg-dev lintian man-db groff-base libglib2.0-bin
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber
  weston
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "Installing: ${missing[*]}" >&2
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
