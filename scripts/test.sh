#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan, warnings as errors
# and shared libraries (a hundred test executables share one game library),
# and runs every test (unit tests, walkthroughs, render tests and the
# smoke test of the real window under Xvfb), then builds the whole tree again
# with clang and runs every fuzz target from it for 20 seconds, eight at once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# A made-up application key, so the tests can check that it is never traced.
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_WERROR=ON \
  -DGAME_IRON_ID=0f1e2d3c -DGAME_SHARED_LIBS=ON > /dev/null
cmake --build build/test --parallel "$(nproc)"
export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure --parallel "$(nproc)"
scripts/fuzz.sh 20 8
