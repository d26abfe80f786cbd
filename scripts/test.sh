#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (no display needed).
# The installed-package test is scripts/install_test.sh (as root).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 600
