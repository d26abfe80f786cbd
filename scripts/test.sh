#!/usr/bin/env bash
# Installs what is missing, builds, runs every test (no display needed) and,
# as root, then tests the installed package (scripts/install_test.sh).
#
# scripts/test.sh --sanitize builds with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/ instead and runs every test
# there, without the installed-package test: any finding fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
    "") sanitize=false ;;
    --sanitize) sanitize=true ;;
    *) echo "Usage: scripts/test.sh [--sanitize]" >&2; exit 2 ;;
esac
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
if $sanitize; then
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOVANTA_SANITIZE=ON
    cmake --build build-sanitize --parallel "$(nproc)"
    export LSAN_OPTIONS="suppressions=$PWD/tests/leak_suppressions.txt"
    # The sanitizers slow every test down several times over.
    ctest --test-dir build-sanitize --output-on-failure --timeout 3000
    exit
fi
scripts/build.sh
ctest --test-dir build --output-on-failure --timeout 600
if [ "$(id -u)" -eq 0 ]; then
    scripts/install_test.sh build
else
    echo "Install test skipped: scripts/install_test.sh needs root."
fi
