#!/usr/bin/env bash
# Installs what is missing, builds, tests the .deb installed (as root,
# scripts/install_test.sh), and runs every test (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
# The installed package first, so that CTest's summary is the last word.
if [ "$(id -u)" -eq 0 ]; then
    scripts/install_test.sh build
else
    echo "Install test skipped: it needs root."
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 600
