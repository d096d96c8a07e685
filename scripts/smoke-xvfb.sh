#!/usr/bin/env bash
# Starts the game executable in a real window under Xvfb, lets it run a few
# seconds and fails if it crashed or printed an error.
set -uo pipefail
source "$(dirname "$0")/xvfb.sh"
game="$1"
seconds="${2:-4}"
work="$(mktemp -d)"
start_xvfb

XDG_DATA_HOME="$work/data" \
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
