# Sourced by the scripts that run the game in a real window. start_xvfb
# starts an X server on a free display (-displayfd, so runs beside other X
# servers never collide over a display number), exports DISPLAY, and has
# the server killed and WORK removed when the script exits. WORK must be set.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb=$!
  trap 'kill "$xvfb" 2> /dev/null; rm -rf "$work"' EXIT
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    cat "$work/xvfb.log"
    echo "Xvfb did not start"
    exit 1
  fi
  export DISPLAY=":$(cat "$work/display")"
}
