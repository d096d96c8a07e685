#!/usr/bin/env bash
# Builds the whole tree with clang (libFuzzer, AddressSanitizer, UBSan,
# warnings as errors) in build/fuzz, so that the game, its tests, tools and
# benchmarks compile under both compilers, and runs each fuzz target for
# SECONDS from its seed corpus, JOBS of them at once. Named targets build
# only those. A target that finds a fault stops and leaves the input under
# build/fuzz/findings/; the script then fails.
#
#   scripts/fuzz.sh [SECONDS [JOBS [TARGET...]]]     defaults: 60 s, 4 at once, all
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${2:-4}
shift $(( $# < 2 ? $# : 2 ))

build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_SANITIZE=ON \
  -DGAME_FUZZ=ON -DGAME_WERROR=ON -DGAME_SHARED_LIBS=ON > /dev/null
if [ $# -gt 0 ]; then
  targets=("$@")
  build_targets=(--target "${targets[@]}")
else
  targets=()
  for source in fuzz/*Fuzzer.cpp; do targets+=("$(basename "$source" .cpp)"); done
  build_targets=()
fi
cmake --build "$build" --parallel "$(nproc)" "${build_targets[@]}" > "$build/build.log" || {
  tail -40 "$build/build.log"
  exit 1
}

# A replay input plays a whole level twice, live with waits: short ones say
# as much. The image decoders warn on stderr about every damaged byte, which
# would fill the logs; sanitizer reports still reach them.
declare -A extra=([ReplayFuzzer]="-max_len=96" [ImageFuzzer]="-close_fd_mask=2" [PackedPackageFuzzer]="-close_fd_mask=2")
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp"

mkdir -p "$build/corpus" "$build/findings" "$build/logs"
run() {
  local name=$1
  mkdir -p "$build/corpus/$name"
  # The first folder takes what the run finds; the committed seeds are only read.
  "$build/$name" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name-" ${extra[$name]:-} \
    "$build/corpus/$name" "fuzz/corpus/$name" > "$build/logs/$name.log" 2>&1
}

failed=()
pids=()
names=()
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run "$name" &
  pids+=($!)
  names+=("$name")
done
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    echo "$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$build/logs/$name.log" | tail -1), no finding"
  else
    echo "$name: FINDING (log $build/logs/$name.log)"
    tail -30 "$build/logs/$name.log"
    failed+=("$name")
  fi
done
[ ${#failed[@]} -eq 0 ]
