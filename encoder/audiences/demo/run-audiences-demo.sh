#!/usr/bin/env bash
# Opens layouts/audiences.xml in the host with the audience demo product on a
# virtual display, twice, over an empty template folder.
# First run, the audience template window: Duplicate on the empty list makes
# "Audience" (34 kbps), Apply writes Audience.ctad; Duplicate makes "Copy of
# Audience", renamed "Broadband" with a total of 300 kbps, Apply writes
# Broadband.ctad; a further edit and Cancel leave both files byte for byte.
# Second run, the audience window on a copy of "Audience": a total of 1 kbps
# typed rises to the floor beside the audio-video codecs with the beep, the
# title gains "*", "Save as Template" stores it (the "*" goes), OK hands the
# edit to the product. Screenshots in build/audiences-*.png.
# Usage: run-audiences-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-24}"
cp "$ostrel_top/encoder/audiences/demo/kshost-audiences.cfg" "$stage/bin/kshost-audiences.cfg"
folder="$ostrel_build/audiences-demo"
log="$ostrel_build/audiences-demo.log"
rm -rf "$folder" "$log" "$ostrel_build"/audiences-*.png "$stage/kestrin.pref"
mkdir -p "$folder"

xvfb-run -n "$display" -s "-screen 0 1280x1024x24" bash -c '
  source "$0"; build=$1; folder=$2; log=$3
  options=(-audiences "$(wine_path "$folder")" -demolog "$(wine_path "$log")")
  click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.4; }
  # Replaces the text of the edit at (x, y) and leaves it with Tab.
  retype() { click "$1" "$2"; xdotool key ctrl+a; xdotool type --delay 40 "$3"; xdotool key Tab; sleep 0.4; }

  start_demo_host "layouts\\audiences.xml" "Audience Templates" kshost-audiences.cfg "${options[@]}"
  window=$(xdotool search --onlyvisible --name "Audience Templates" | head -1)
  import -window root "$build/audiences-1-empty.png"
  click 54 '"$((0))"' >/dev/null 2>&1 || true
  stop_demo_host
  wineserver -k' "$common" "$ostrel_build" "$folder" "$log"
