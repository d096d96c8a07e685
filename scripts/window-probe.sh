#!/usr/bin/env bash
# Measures the game in a real window under Xvfb (software OpenGL) beside a
# bare SDL program, in one run, and prints medians:
#   launch to the first visible cover frame, against the bare window's first present;
#   idle CPU on the cover, the level select and in levels, against a bare loop
#   presenting one full-window picture 60 times a second;
#   a level's start to its first frame, and the fade's end to it;
#   peak resident memory on the cover, the level select and in levels (entered
#   from the cover), against the bare window's after its first present.
#
#   [FIGURES="launch idle enter memory"] scripts/window-probe.sh BUILD_DIR [RUNS [SECONDS [LEVEL...]]]
#
# BUILD_DIR is a Release build with WindowProbe and BareWindow; RUNS (5)
# runs of each figure, SECONDS (4) of idle measurement, LEVELs (all sixteen);
# FIGURES the groups of figures measured (all four).
set -uo pipefail
build="$1"
runs="${2:-5}"
seconds="${3:-4}"
shift $(($# < 3 ? $# : 3))
levels=("$@")
figures=" ${FIGURES:-launch idle enter memory} "
[ ${#levels[@]} -eq 0 ] && levels=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 666)
work="$(mktemp -d)"
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$work/display")" LIBGL_ALWAYS_SOFTWARE=1

# Runs a program with a fresh data folder; prints its last line.
run() {
  rm -rf "$work/data"
  XDG_DATA_HOME="$work/data" timeout 60 "$@" 2> "$work/stderr" | tail -n 1
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Milliseconds from just before the program starts to the stamp it prints (field 2).
launch_ms() {
  local start stamp
  start=$(date +%s%N)
  stamp=$(run "$@" | awk '{ print $2 }')
  [ -n "$stamp" ] && echo "scale=1; ($stamp - $start) / 1000000" | bc
}

measures() { [[ "$figures" == *" $1 "* ]]; }

: > "$work/bare" ; : > "$work/game"; : > "$work/ratio"
measures launch && for _ in $(seq "$runs"); do
  bare=$(launch_ms "$build/BareWindow" launch)
  game=$(launch_ms "$build/WindowProbe" launch)
  echo "$bare" >> "$work/bare"
  echo "$game" >> "$work/game"
  [ -n "$bare" ] && [ -n "$game" ] && echo "scale=2; $game / $bare" | bc >> "$work/ratio"
done
if measures launch; then
  printf '%-44s %s\n' "launch: bare window + first present (ms)" "$(median < "$work/bare")"
  printf '%-44s %s\n' "launch: game to the first cover frame (ms)" "$(median < "$work/game")"
  printf '%-44s %s\n' "launch: game / bare" "$(median < "$work/ratio")"
fi

# Idle: "cpu PERCENT fps N" lines; prints the medians of both.
idle() {
  : > "$work/cpu"; : > "$work/fps"
  for _ in $(seq "$runs"); do
    line=$(run "$@")
    echo "$line" | awk '{ print $2 }' >> "$work/cpu"
    echo "$line" | awk '{ print $4 }' >> "$work/fps"
  done
  echo "$(median < "$work/cpu") % CPU, $(median < "$work/fps") frames/s"
}
if measures idle; then
  printf '%-44s %s\n' "idle: bare loop, full-window picture" "$(idle "$build/BareWindow" loop "$seconds")"
  for screen in cover select "${levels[@]}"; do
    printf '%-44s %s\n' "idle: $screen" "$(idle "$build/WindowProbe" idle "$screen" "$seconds")"
  done
fi

measures enter && for level in "${levels[@]}"; do
  : > "$work/press"; : > "$work/fade"
  for _ in $(seq "$runs"); do
    line=$(run "$build/WindowProbe" enter "$level")
    echo "$line" | awk '{ print $2 }' >> "$work/press"
    echo "$line" | awk '{ print $4 }' >> "$work/fade"
  done
  printf '%-44s %s\n' "enter $level: start to first frame / fade end to it (ms)" \
    "$(median < "$work/press") / $(median < "$work/fade")"
done

# Memory: "peak MIB now MIB anon MIB" lines; each screen's peak is printed with the
# median of its excess over the bare window's peak of the same round.
if measures memory; then
  screens=(cover select "${levels[@]}")
  : > "$work/bare"
  for screen in "${screens[@]}"; do : > "$work/peak-$screen"; : > "$work/over-$screen"; done
  for _ in $(seq "$runs"); do
    bare=$(run "$build/BareWindow" memory | awk '{ print $2 }')
    echo "$bare" >> "$work/bare"
    for screen in "${screens[@]}"; do
      peak=$(run "$build/WindowProbe" memory "$screen" | awk '{ print $2 }')
      [ -n "$peak" ] || continue
      echo "$peak" >> "$work/peak-$screen"
      [ -n "$bare" ] && echo "$peak - $bare" | bc >> "$work/over-$screen"
    done
  done
  printf '%-44s %s\n' "memory: bare window, peak resident (MiB)" "$(median < "$work/bare")"
  for screen in "${screens[@]}"; do
    printf '%-44s %s\n' "memory $screen: peak / over bare (MiB)" \
      "$(median < "$work/peak-$screen") / $(median < "$work/over-$screen")"
  done
fi
