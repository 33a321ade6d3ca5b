#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (default 60 s), starting from small
# valid files made by the engine's writers (and the project's effect files and font baker), so that
# fuzzing reaches past the headers. What a run finds is kept in build/fuzz/corpus/<target>, its output in
# build/fuzz/logs/<target>.log, a crash's input in build/fuzz/crashes/. Before the runs it prints the seed
# census (how many seeds of each kind every run starts from); after them, per target: the runs made,
# the coverage reached (cov: edges, ft: features), the corpus and whether it stopped on a fault.
#
# Usage: scripts/fuzz.sh [seconds] [target-name-filter]
#   FUZZ_BUILD_JOBS  compile jobs (default: every core)
#   FUZZ_PARALLEL    targets fuzzed at once (default 1), each one process
#   FUZZ_KEEP_GOING  1: a target goes on after a fault (libFuzzer's fork mode, one worker), keeping each
#                    fault's input in build/fuzz/crashes/, so that one run finds several
# The long runs of the mini-game records and levels, both at once:
#   FUZZ_BUILD_JOBS=4 FUZZ_PARALLEL=2 scripts/fuzz.sh 900 fuzz_level_
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
filter=${2:-}
build_jobs=${FUZZ_BUILD_JOBS:-$(nproc)}
parallel=${FUZZ_PARALLEL:-1}
keep_going=()
[[ "${FUZZ_KEEP_GOING:-0}" == 1 ]] && keep_going=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)

./scripts/install-deps.sh
build=build/fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGE_FUZZ=ON -DGE_BUILD_TESTS=OFF -DGE_BUILD_BENCH=OFF "${launcher[@]}"
cmake --build "$build" --parallel "$build_jobs"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# The seeds, made afresh each run (the sample game's levels and HUD blocks among them).
seeds="$build/seeds"
rm -rf "$seeds"
"$build/fuzz/seeds/make_fuzz_seeds" "$seeds" "$build/gfx"
mkdir -p "$seeds/fuzz_effect_file" "$seeds/fuzz_image_font"
cp data/fx/*.fxo "$seeds/fuzz_effect_file/"
"$build/tools/fontbake/fontbake" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf 8 0x41-0x43 \
  "$seeds/fuzz_image_font/abc.fnt" >/dev/null

# The kind of a seed, by the name the seed maker gives it.
seed_kind() {
  case "$1" in
    repro-*) echo "reproducer records" ;;
    cut-*) echo "records cut short" ;;
    *-miscounted_*) echo "puzzle-level games, counter disagreeing" ;;
    L_games_*-*) echo "puzzle-level games, a few moves in" ;;
    L_games_*_save) echo "puzzle levels saved a few moves in" ;;
    L_games_*) echo "puzzle levels as built" ;;
    L_*_save) echo "levels saved after a few seconds" ;;
    L_*) echo "levels as built" ;;
    object[0-9]*) echo "objects of one class as constructed" ;;
    *) echo "other" ;;
  esac
}

census() {
  local folder=$1
  echo "-- seeds of $(basename "$folder"): $(find "$folder" -type f | wc -l)"
  find "$folder" -type f -printf '%f\n' | while read -r name; do seed_kind "$name"; done | sort | uniq -c
}

targets=()
for target in "$build"/fuzz/fuzz_*; do
  name=$(basename "$target")
  [[ -z "$filter" || "$name" == *"$filter"* ]] || continue
  targets+=("$name")
  [[ -d "$seeds/$name" ]] && census "$seeds/$name"
done

mkdir -p "$build/logs" "$build/crashes"
touch "$build/logs/.started"
run_target() {
  local name=$1 corpus="$build/corpus/$1" seed_dir=()
  mkdir -p "$corpus"
  [[ -d "$seeds/$name" ]] && seed_dir=("$seeds/$name")
  "$build/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    "${keep_going[@]}" -artifact_prefix="$build/crashes/$name-" "$corpus" "${seed_dir[@]}" \
    >"$build/logs/$name.log" 2>&1
}

# The last figures libFuzzer printed for a target.
summary() {
  local name=$1 status=$2 log="$build/logs/$1.log" runs stats
  # The executed units of the final statistics; in fork mode the count of the last status line.
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  [[ -n "$runs" ]] || runs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)
  stats=$(grep -E '^#[0-9]+' "$log" | grep -o 'cov: [0-9]* ft: [0-9]* corp: [^ ]*' | tail -1 || true)
  local verdict="clean" faults
  faults=$(find "$build/crashes" -name "$name-*" -newer "$build/logs/.started" | wc -l)
  [[ $faults -eq 0 ]] || verdict="$faults fault inputs in $build/crashes/"
  [[ $status -eq 0 ]] || verdict="STOPPED (exit $status) on a fault: see $log and $build/crashes/"
  echo "== $name: ${runs:-?} runs in ${seconds}s, ${stats:-no coverage line}: $verdict"
  [[ $verdict == clean ]]
}

failed=0
for ((i = 0; i < ${#targets[@]}; i += parallel)); do
  batch=("${targets[@]:i:parallel}")
  pids=()
  for name in "${batch[@]}"; do
    echo "== $name for ${seconds}s"
    run_target "$name" &
    pids+=($!)
  done
  for j in "${!batch[@]}"; do
    status=0
    wait "${pids[$j]}" || status=$?
    summary "${batch[$j]}" "$status" || failed=1
  done
done
exit $failed
