#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (default 60 s), starting from small
# valid files made by the engine's writers (and the project's effect files and font baker), so that
# fuzzing reaches past the headers. What a run finds is kept in build/fuzz/corpus/<target>.
# Usage: scripts/fuzz.sh [seconds] [target-name-filter]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
filter=${2:-}

./scripts/install-deps.sh
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGE_FUZZ=ON -DGE_BUILD_TESTS=OFF -DGE_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# The seeds, made afresh each run (the sample game's levels and HUD blocks among them).
seeds="$build/seeds"
rm -rf "$seeds"
"$build/fuzz/seeds/make_fuzz_seeds" "$seeds" "$build/gfx"
mkdir -p "$seeds/fuzz_effect_file" "$seeds/fuzz_image_font"
cp data/fx/*.fxo "$seeds/fuzz_effect_file/"
"$build/tools/fontbake/fontbake" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf 8 0x41-0x43 \
  "$seeds/fuzz_image_font/abc.fnt" >/dev/null

for target in "$build"/fuzz/fuzz_*; do
  name=$(basename "$target")
  [[ -z "$filter" || "$name" == *"$filter"* ]] || continue
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seed_dir=()
  [[ -d "$seeds/$name" ]] && seed_dir=("$seeds/$name")
  echo "== $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 "$corpus" "${seed_dir[@]}"
done
