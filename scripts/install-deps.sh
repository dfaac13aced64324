#!/usr/bin/env bash
# Installs the Debian packages Quillet needs to build, run and test, when missing.
set -euo pipefail
packages=(cmake g++ make qt6-base-dev qt6-svg-dev qt6-webengine-dev libqscintilla2-qt6-dev
          libgl-dev fonts-dejavu-core qt6-translations-l10n xvfb xauth
          openbox xdotool x11-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
