#!/usr/bin/env bash
# Configures and builds everything into build/; the program folder is build/Zovanta.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)"
