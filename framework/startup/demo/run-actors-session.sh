#!/usr/bin/env bash
# Opens layouts/actors.xml in the host inside a Wine desktop, where a
# minimised window shows as a strip at the desktop's bottom-left corner, and
# works it with the real mouse: Advanced, the switch to the night layout
# (the page stays), Min, a double click on the strip (the window comes back)
# and Close. Leaves build/actors-*.png, one per step, to be looked at.
# Usage: run-actors-session.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../../encoder/foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-25}"
rm -f "$ostrel_build"/actors-*.png

on_display "$display" bash -c '
  source "$0"; build=$1; stage=$2
  # The desktop of 1024x768 lies at the top left of the screen; the window
  # (440x300, no frame) at the top left of the desktop.
  wine explorer /desktop=actors,1024x768 "$stage/bin/kshost.exe" -x "layouts\\actors.xml" &
  explorer=$!
  shot() { import -window root "$build/actors-$1.png"; }
  # The colour of a screen point, as "srgb(r,g,b)".
  colour() { import -window root -crop "1x1+$1+$2" -format "%[pixel:p{0,0}]" info:- 2>/dev/null; }
  # The window is shown where the day layout paints its background (a point
  # below the page, above the switch button).
  day="srgb(233,238,245)" night="srgb(57,66,78)" desktop="srgb(37,111,149)"
  shows() { [ "$(colour 300 190)" = "$1" ]; }
  # Waits (at most 40 half seconds) until the point shows the colour.
  await() { for _ in $(seq 40); do shows "$1" && return 0; sleep 0.5; done; return 1; }
  # One click at a point, then the wait for the colour it must bring.
  click_to() { xdotool mousemove "$1" "$2" sleep 0.3 click 1; await "$3"; }
  await "$day" || fault "the day layout did not show"
  sleep 1
  shot opened
  xdotool mousemove 163 54 sleep 0.3 click 1
  sleep 1
  shot advanced
  click_to 92 234 "$night" || fault "the switch to the night layout did not show it"
  sleep 1
  shot night
  click_to 270 14 "$desktop" || fault "Min did not minimise the window"
  sleep 1
  shot minimised
  xdotool mousemove 80 756 sleep 0.3 click --repeat 2 --delay 80 1
  await "$night" || fault "a double click on the minimised window did not restore it"
  sleep 1
  shot restored
  # Close ends the host, and with it the desktop, whose colour may be gone
  # before a look at the screen: the end of the desktop'"'"'s process is what
  # tells that the window closed.
  xdotool mousemove 398 14 sleep 0.3 click 1
  demo_pid=$explorer
  host_ended || fault "Close did not end the host (${host_code})"
  shot closed
  wineserver -k' "$common" "$ostrel_build" "$stage"

check_faults "actors session"
echo "actors session: screenshots in $ostrel_build/actors-*.png"
