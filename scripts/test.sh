#!/usr/bin/env bash
# Sets up everything, builds the engine with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test through ctest. Exits non-zero on any failing test.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGE_SANITIZE=ON -DGE_WERROR=ON -DGE_BUILD_TESTS=ON -DGE_BUILD_BENCH=ON
cmake --build "$build" --parallel "$(nproc)"

# Headless: SDL draws offscreen through EGL on Mesa's llvmpipe and plays to a dummy audio device.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The longest a test suite may run (ctest runs each suite as one process), in seconds, and the longest
# a test waits for a game process or another thread it started (tests/WaitLimit.h): generous, so that a
# slow or busy machine makes no test fail; a slower one sets GE_TEST_TIMEOUT higher.
export GE_TEST_TIMEOUT="${GE_TEST_TIMEOUT:-1200}"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout "$GE_TEST_TIMEOUT" "$@"
