#!/usr/bin/env bash
# Starts the game executable in a real window under Xvfb, lets it run a few
# seconds and fails if it crashed or printed an error.
set -uo pipefail
game="$1"
seconds="${2:-4}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT

XDG_DATA_HOME="$(mktemp -d)" xvfb-run --auto-servernum --server-args="-screen 0 1280x720x24" \
  timeout --signal=TERM "$seconds" "$game" > "$log" 2>&1
status=$?
cat "$log"
# timeout answers 124 when the game was still running: that is success.
if [ "$status" -ne 124 ] && [ "$status" -ne 0 ]; then
  echo "game exited with status $status"
  exit 1
fi
if grep -qiE "error|sanitizer|segmentation|abort" "$log"; then
  echo "game printed an error"
  exit 1
fi
exit 0
