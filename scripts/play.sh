#!/usr/bin/env bash
# Builds the game (release) and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF -DGAME_BENCH=OFF > /dev/null
cmake --build build/release --parallel "$(nproc)" --target quor_escape
exec build/release/quor_escape
