#!/usr/bin/env bash
# Installs what is missing, builds, runs every test (no display needed) and,
# as root, then tests the installed package (scripts/install_test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 600
if [ "$(id -u)" -eq 0 ]; then
    scripts/install_test.sh build
else
    echo "Install test skipped: scripts/install_test.sh needs root."
fi
