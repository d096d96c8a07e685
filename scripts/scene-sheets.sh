#!/usr/bin/env bash
# Plays every level's shortest play through the playtest driver and draws
# the stage after every input, then lays the frames out on contact sheets:
#   BUILD_DIR/scene-sheets/<Level>.png          every frame at 1280x720, numbered, its input under it
#                                               (<Level>-1.png, <Level>-2.png ... when they fill more than one sheet)
#   BUILD_DIR/scene-sheets/<Level>-scenes.png   the first frame of every scene at 1024x768 and 1920x800
#   BUILD_DIR/scene-sheets/<Level>/             the single frames at full size
#
#   scripts/scene-sheets.sh BUILD_DIR [Level...]    (no level: every folder of tests/levels/ with a shortest play)
#
# JOBS (default 4) levels are drawn at once. Needs ImageMagick's montage.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: scene-sheets.sh BUILD_DIR [Level...]}" && pwd)"
shift
playtest="$build/playtest"
out="$build/scene-sheets"
[ -x "$playtest" ] || { echo "scene-sheets: no playtest driver in $build" >&2; exit 2; }
command -v montage > /dev/null || { echo "scene-sheets: montage not found (apt-get install imagemagick)" >&2; exit 2; }

FRAMES_PER_SHEET=48
COLUMNS=8
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
SPECIAL_ROOM=666

# Room<N> is level N, RoomSpecial<K> the secret level SPECIAL_ROOM - 1 + K.
level_number() {
  case "$1" in
    RoomSpecial[1-9]*) echo $((SPECIAL_ROOM - 1 + ${1#RoomSpecial})) ;;
    Room[1-9]*) echo "${1#Room}" ;;
    *) return 1 ;;
  esac
}

# The play's inputs, one a line, each with the waits that follow it joined by
# "|", comments and blank lines dropped.
inputs_of() {
  awk '/^[[:space:]]*(#|$)/ { next }
       /^wait / && n { inputs[n] = inputs[n] "|" $0; next }
       { inputs[++n] = $0 }
       END { for (i = 1; i <= n; ++i) print inputs[i] }' "$1"
}

# A playtest script that shoots the stage before the first input and after
# every input (its waits played); SHOOT lists the frame numbers to shoot,
# empty for all. "scene" prints the top scene beside every frame.
script_of() {
  local inputs="$1" frames="$2" size="$3" shoot="${4:-}"
  awk -v frames="$frames" -v size="$size" -v shoot=" $shoot " '
    function frame(i) {
      print "scene"
      if (shoot == "  " || index(shoot, " " i " ")) printf "shot %s/%03d-%s.png\n", frames, i, size
    }
    BEGIN { frame(0) }
    { gsub(/\|/, "\n"); print; frame(NR) }' "$inputs"
}

# "FRAME SCENE" for every scene, at the frame where it first is the top scene, from the driver's output.
first_frames_of_scenes() {
  awk '/^scene / { if (!($2 in seen)) { seen[$2] = 1; print frame + 0, $2 } ++frame }' "$1"
}

draw_level() {
  local level="$1" number
  local play="$root/tests/levels/$level/${level}ShortestPlay.playtest"
  number="$(level_number "$level")" || { echo "$level: not a level folder name" >&2; return 1; }
  [ -f "$play" ] || { echo "$level: no $play" >&2; return 1; }
  local frames="$out/$level"
  rm -rf "$frames" "$out/$level".png "$out/$level"-[0-9]*.png "$out/$level"-scenes.png
  mkdir -p "$frames"
  inputs_of "$play" > "$frames/inputs.txt"

  local status=0
  script_of "$frames/inputs.txt" "$frames" 1280x720 |
    "$playtest" --room "$number" --size 1280x720 - > "$frames/play.log" || status=1
  first_frames_of_scenes "$frames/play.log" > "$frames/scenes.txt"
  local firsts
  firsts="$(cut -d' ' -f1 "$frames/scenes.txt" | tr '\n' ' ')"
  for size in 1024x768 1920x800; do
    script_of "$frames/inputs.txt" "$frames" "$size" "$firsts" |
      "$playtest" --room "$number" --size "$size" - > "$frames/play-$size.log" || status=1 &
  done
  wait
  [ $status -eq 0 ] || echo "$level: the play failed: $(grep -h '^FAIL' "$frames"/play*.log | head -1)" >&2

  # Every frame, numbered, its input under it: the waits left out, the
  # documents named without the level's name, a long input on two lines.
  local labels=() shots=() i=0
  mapfile -t inputs < <(sed "s/|.*//; s/%/%%/g; s/\b$level\([A-Z]\)/\1/g" "$frames/inputs.txt" |
    awk 'length > 36 { sub(/ /, "\\n") } { print }')
  for shot in "$frames"/[0-9][0-9][0-9]-1280x720.png; do
    [ -e "$shot" ] || break
    i=$((10#$(basename "$shot" | cut -c1-3)))
    if [ "$i" -eq 0 ]; then labels+=("0  start"); else labels+=("$i  ${inputs[i - 1]}"); fi
    shots+=("$shot")
  done
  local count=${#shots[@]} sheets
  sheets=$(((count + FRAMES_PER_SHEET - 1) / FRAMES_PER_SHEET))
  for ((sheet = 0; sheet < sheets; ++sheet)); do
    local name="$out/$level.png" args=()
    [ "$sheets" -eq 1 ] || name="$out/$level-$((sheet + 1)).png"
    for ((i = sheet * FRAMES_PER_SHEET; i < count && i < (sheet + 1) * FRAMES_PER_SHEET; ++i)); do
      args+=(-label "${labels[i]}" "${shots[i]}[320x180]")
    done
    montage -font "$FONT" -pointsize 13 -background '#d8d8d8' -tile "${COLUMNS}x" -geometry 320x180+4+4 \
      -title "$level, shortest play, 1280x720 ($((sheet + 1))/$sheets)" "${args[@]}" "$name"
  done

  # The first frame of every scene at 4:3 and at 21:9, side by side.
  local args=()
  while read -r i scene; do
    for size in 1024x768 1920x800; do
      local shot
      shot="$(printf '%s/%03d-%s.png' "$frames" "$i" "$size")"
      [ -e "$shot" ] && args+=(-label "$scene at $size, frame $i" "$shot[432x180]")
    done
  done < "$frames/scenes.txt"
  [ ${#args[@]} -eq 0 ] || montage -font "$FONT" -pointsize 13 -background '#d8d8d8' -tile 2x \
    -geometry 432x180+4+4 -title "$level, the first frame of every scene" "${args[@]}" "$out/$level-scenes.png"
  echo "$level: $count frames, $(ls "$out/$level".png "$out/$level"-[0-9]*.png 2> /dev/null | wc -l) sheets"
  return $status
}

levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
  for play in "$root"/tests/levels/*/*ShortestPlay.playtest; do
    folder="$(basename "$(dirname "$play")")"
    [ "$play" = "$root/tests/levels/$folder/${folder}ShortestPlay.playtest" ] && levels+=("$folder")
  done
fi
mkdir -p "$out"
export -f level_number inputs_of script_of first_frames_of_scenes draw_level
export root playtest out FRAMES_PER_SHEET COLUMNS FONT SPECIAL_ROOM
status=0
printf '%s\n' "${levels[@]}" | xargs -P "${JOBS:-4}" -I{} bash -c 'set -uo pipefail; draw_level "$1"' _ {} || status=1
echo "scene sheets in $out"
exit $status
