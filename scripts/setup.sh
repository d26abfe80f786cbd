#!/usr/bin/env bash
# Installs the Debian 12 packages Zovanta needs to build, run and test (run as root).
set -euo pipefail

packages=(
  cmake g++ make
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqscintilla2-qt6-dev libgl-dev
  qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core fonts-material-design-icons-iconfont
  qtkeychain-qt6-dev  # the desktop's secret store, for the keys of translation services
  xdg-utils
  ca-certificates  # trusted roots for https update downloads
  # the translation service the tests and the service benchmark run on this
  # computer: Apertium's API server and its English-Spanish pair (the
  # benchmark also sends requests with curl)
  apertium-apy apertium-eng-spa curl
  # packages and the install test: dependencies of the .deb, a virtual display,
  # a window manager, a way to close a window as a user does, and a picture
  # of the screen when the test fails
  dpkg-dev file xvfb openbox xdotool imagemagick
  # the quick-start documents' test reads their text with pdftotext
  poppler-utils
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
