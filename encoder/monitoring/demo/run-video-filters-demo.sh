#!/usr/bin/env bash
# Opens layouts/video-filters.xml in the host on a virtual display: the
# input preview and the cropping editor (video windows of the host's "pre"
# and "crop" players) and the video filters window, with the test plug-in
# vfdm3290 standing in for the encoder's product. The input preview shows
# its centred background, then the moving test picture once its player
# runs; a rectangle drawn on the cropping editor with the mouse fills the
# cropping fields and is written, and its spinners step it; the
# deinterlace check box and radio buttons enable their choices. The run checks the writes the plug-in
# recorded and leaves screenshots in build/video-filters-*.png. Last, Alt+F4
# on the previews window closes both windows and the host must end by itself
# with exit code 0.
# Usage: run-video-filters-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-24}"
log="$ostrel_build/video-filters-demo.log"
rm -f "$log" "$ostrel_build"/video-filters-*.png
export VIDEO_DEMO_LOG=$(wine_path "$log")

on_display "$display" bash -c '
  set -u
  source "$0"; build=$1
  shot() { sleep 0.5; import -window root "$build/video-filters-$1.png"; }
  # A point of a window'"'"'s client area (no window manager: no frame).
  client() {
    eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name "$1" | head -1)")"
    xdotool mousemove $((X + $2)) $((Y + $3))
  }
  wine "$stage/bin/kshost.exe" -hostconfig "layouts\\video-filters.cfg" -x "layouts\\video-filters.xml" &
  demo_pid=$!
  expect_window "^Previews$"; expect_window "^Video Filters"
  # Before the input player runs: the background, centred.
  shot background
  sleep 4
  shot running
  # Cropping on: without a rectangle yet, nothing is written.
  client "^Video Filters" 20 19; xdotool click 1; sleep 0.7
  # A rectangle drawn on the cropping editor (its video fills 326 x 246 at
  # 362, 26 of the window).
  client "^Previews$" 402 56; xdotool mousedown 1
  client "^Previews$" 500 150; client "^Previews$" 602 226; xdotool mouseup 1
  sleep 1; shot cropped
  # The left spinner'"'"'s upper arrow twice: the left edge moves by 2.
  client "^Video Filters" 153 39; xdotool click 1; sleep 0.3; xdotool click 1
  sleep 0.7; shot stepped
  # Deinterlace on, then the manual choice.
  client "^Video Filters" 368 19; xdotool click 1; sleep 0.7
  client "^Video Filters" 388 69; xdotool click 1; sleep 0.7
  shot deinterlace
  # The keyboard goes to the previews window with a click on its "Input" label.
  client "^Previews$" 60 12; xdotool click 1; sleep 0.3
  close_demo_host "^Previews$"
  wineserver -k' "$common" "$ostrel_build"

check_faults "video filters demo"
record=$(tr -d '\r' < "$log" 2>/dev/null || true)
for line in "SetInputCropping 1 39 29 235 195" "SetDeinterlace 1 0 1 1" "SetDeinterlace 1 1 1 1"; do
  if ! grep -qx "$line" <<<"$record"; then
    echo "video filters demo: no \"$line\" in the record:" >&2
    echo "$record" >&2
    exit 1
  fi
done
echo "video filters demo: writes recorded; screenshots in $ostrel_build/video-filters-*.png"
