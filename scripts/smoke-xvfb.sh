#!/usr/bin/env bash
# Starts the game executable in a real window under Xvfb, lets it run a few
# seconds and fails if it crashed or printed an error. The X server picks a
# free display itself (-displayfd), so runs beside other X servers never
# collide over a display number.
set -uo pipefail
game="$1"
seconds="${2:-4}"
work="$(mktemp -d)"
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  cat "$work/xvfb.log"
  echo "Xvfb did not start"
  exit 1
fi

DISPLAY=":$(cat "$work/display")" XDG_DATA_HOME="$work/data" \
  timeout --signal=TERM "$seconds" "$game" > "$work/game.log" 2>&1
status=$?
cat "$work/game.log"
# timeout answers 124 when the game was still running: that is success.
if [ "$status" -ne 124 ] && [ "$status" -ne 0 ]; then
  echo "game exited with status $status"
  exit 1
fi
if grep -qiE "error|sanitizer|segmentation|abort" "$work/game.log"; then
  echo "game printed an error"
  exit 1
fi
exit 0
