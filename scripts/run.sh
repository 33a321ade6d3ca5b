#!/usr/bin/env bash
# Sets up everything, builds the game and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGE_BUILD_TESTS=OFF -DGE_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"

exec "$build/zub"
