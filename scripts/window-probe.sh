#!/usr/bin/env bash
# Measures the game in a real window under Xvfb (software OpenGL) beside a
# bare SDL program, in one run, and prints medians:
#   launch to the first visible cover frame, against the bare window's first present;
#   idle CPU on the cover, the level select and in levels, against a bare loop
#   presenting one full-window picture 60 times a second;
#   a level's start to its first frame, and the fade's end to it (also for a
#   level entered after another: 666 after 15, 1 after 1 and 2);
#   the Back key in a level to the first frame of the cover;
#   peak resident memory on the cover, the level select and in levels (entered
#   from the cover), against the bare window's after its first present.
#
#   [FIGURES="launch idle enter back memory"] scripts/window-probe.sh BUILD_DIR[,BUILD_DIR...] [RUNS [SECONDS [LEVEL...]]]
#
# Each BUILD_DIR is a Release build with WindowProbe and BareWindow; several
# (say a build before a change and one after) are measured in turns, run by
# run, so that a busy machine weighs on all alike. RUNS (5) runs of each
# figure, SECONDS (4) of idle measurement, LEVELs (all sixteen); FIGURES
# the groups of figures measured (all five).
set -uo pipefail
source "$(dirname "$0")/xvfb.sh"
IFS=, read -r -a builds <<< "$1"
runs="${2:-5}"
seconds="${3:-4}"
shift $(($# < 3 ? $# : 3))
levels=("$@")
# A level is also entered after another: the secret level from level 15 (as
# through the scarab door), level 1 again after level 2.
entries=("$@")
[ ${#levels[@]} -eq 0 ] && levels=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 666) && entries=("${levels[@]}" "15 666" "1 2 1")
figures=" ${FIGURES:-launch idle enter back memory} "
measures() { [[ "$figures" == *" $1 "* ]]; }
work="$(mktemp -d)"
start_xvfb
export LIBGL_ALWAYS_SOFTWARE=1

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

# Figures go to $work/<figure>.<build index>, one value a line.
record() { echo "$3" >> "$work/$1.$2"; }
row() {
  local label="$1" line="" b
  shift
  for b in "${!builds[@]}"; do line+="$(printf '%-26s' "$("$@" "$b")")"; done
  printf '%-40s %s\n' "$label" "$line"
}
med() { median < "$work/$1.$2" 2> /dev/null || echo "-"; }

measures launch && for _ in $(seq "$runs"); do
  for b in "${!builds[@]}"; do
    bare=$(launch_ms "${builds[$b]}/BareWindow" launch)
    game=$(launch_ms "${builds[$b]}/WindowProbe" launch)
    record bare "$b" "$bare"
    record game "$b" "$game"
    [ -n "$bare" ] && [ -n "$game" ] && record ratio "$b" "$(echo "scale=2; $game / $bare" | bc)"
  done
done

# Idle: "cpu PERCENT fps N" lines.
idle() {
  local name="$1" b line
  shift
  for _ in $(seq "$runs"); do
    for b in "${!builds[@]}"; do
      line=$(run "${builds[$b]}/$@")
      record "$name.cpu" "$b" "$(echo "$line" | awk '{ print $2 }')"
      record "$name.fps" "$b" "$(echo "$line" | awk '{ print $4 }')"
    done
  done
}
idle_figure() { echo "$(med "$1.cpu" "$2") % at $(med "$1.fps" "$2")/s"; }
if measures idle; then
  idle bare BareWindow loop "$seconds"
  for screen in cover select "${levels[@]}"; do idle "$screen" WindowProbe idle "$screen" "$seconds"; done
fi

measures enter && for entry in "${entries[@]}"; do
  for _ in $(seq "$runs"); do
    for b in "${!builds[@]}"; do
      # shellcheck disable=SC2086 # an entry is one level or several, in turn
      line=$(run "${builds[$b]}/WindowProbe" enter $entry)
      record "enter${entry// /-}.press" "$b" "$(echo "$line" | awk '{ print $2 }')"
      record "enter${entry// /-}.fade" "$b" "$(echo "$line" | awk '{ print $4 }')"
    done
  done
done

measures back && for level in "${levels[@]}"; do
  for _ in $(seq "$runs"); do
    for b in "${!builds[@]}"; do
      record "back$level" "$b" "$(run "${builds[$b]}/WindowProbe" back "$level" | awk '{ print $2 }')"
    done
  done
done

# Memory: "peak MIB now MIB anon MIB" lines; a screen's peak is recorded
# with its excess over the bare window's peak of the same round and build.
screens=(cover select "${levels[@]}")
measures memory && for _ in $(seq "$runs"); do
  for b in "${!builds[@]}"; do
    bare=$(run "${builds[$b]}/BareWindow" memory | awk '{ print $2 }')
    record memory.bare "$b" "$bare"
    for screen in "${screens[@]}"; do
      peak=$(run "${builds[$b]}/WindowProbe" memory "$screen" | awk '{ print $2 }')
      [ -n "$peak" ] || continue
      record "memory$screen.peak" "$b" "$peak"
      [ -n "$bare" ] && record "memory$screen.over" "$b" "$(echo "$peak - $bare" | bc)"
    done
  done
done

row "build" echo
for b in "${!builds[@]}"; do echo "  $b: ${builds[$b]}"; done
if measures launch; then
  row "launch: bare window, first present (ms)" med bare
  row "launch: game, first cover frame (ms)" med game
  row "launch: game / bare" med ratio
fi
if measures idle; then
  row "idle: bare loop, full-window picture" idle_figure bare
  for screen in cover select "${levels[@]}"; do row "idle: $screen" idle_figure "$screen"; done
fi
enter_figure() { echo "$(med "enter$1.press" "$2") / $(med "enter$1.fade" "$2")"; }
measures enter && for entry in "${entries[@]}"; do
  row "enter ${entry// / then }: start / fade end to frame (ms)" enter_figure "${entry// /-}"
done
measures back && for level in "${levels[@]}"; do row "back $level: Back key to cover frame (ms)" med "back$level"; done
if measures memory; then
  row "memory: bare window, peak (MiB)" med memory.bare
  memory_figure() { echo "$(med "memory$1.peak" "$2") / $(med "memory$1.over" "$2")"; }
  for screen in "${screens[@]}"; do row "memory $screen: peak / over bare (MiB)" memory_figure "$screen"; done
fi
