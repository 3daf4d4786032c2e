#!/usr/bin/env bash
# Opens layouts/meters.xml in the host with the demo product on a virtual
# display: two meter groups (input and output) and the audio gain window,
# fed by the SDK stand-in's level meters while the product encodes its mono
# job (-meterchannels 1, after 1.5 s). Screenshots a second apart must
# differ (the bars move, the peaks hold and fall); once the clip lamps lit,
# a click on one puts out both; the gain slider is dragged with the mouse,
# which must reach the product's SetAudioGain (recorded in
# build/meters-demo.log). Screenshots in build/meters-{1,2,3,4,5,6,7}.png:
# before encoding (stereo labels), encoding twice ("M" twice), the lit
# clip lamps, after the click, after the drag and a little later. Last,
# Alt+F4 on the meters window closes both windows and the host must end by
# itself with exit code 0.
# Usage: run-meters-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-24}"
cp "$ostrel_top/encoder/monitoring/demo/kshost-statistics.cfg" "$stage/bin/kshost-statistics.cfg"
log="$ostrel_build/meters-demo.log"
rm -f "$log" "$ostrel_build"/meters-*.png "$stage/kestrin.pref"
export KESTRIN_DEMO_LOG=$(wine_path "$log")

on_display "$display" bash -c '
  source "$0"; build=$1
  start_demo_host "layouts\\meters.xml" "Audio levels" kshost-statistics.cfg -encodeafter 2500 -meterchannels 1
  import -window root "$build/meters-1.png"
  sleep 3
  import -window root "$build/meters-2.png"
  sleep 1
  import -window root "$build/meters-3.png"
  # The third touch of 0 dB and the first clip come after about 7 s.
  sleep 5
  import -window root "$build/meters-4.png"
  levels=$(xdotool search --onlyvisible --name "Audio levels" | head -1)
  xdotool mousemove --window "$levels" 35 79 click 1
  sleep 0.2
  import -window root "$build/meters-5.png"
  gain=$(xdotool search --onlyvisible --name "Audio Gain" | head -1)
  xdotool mousemove --window "$gain" 18 51 mousedown 1
  sleep 0.3
  xdotool mousemove --window "$gain" 120 51
  sleep 0.3
  xdotool mouseup 1
  sleep 0.3
  import -window root "$build/meters-6.png"
  sleep 1.5
  import -window root "$build/meters-7.png"
  # The gain window has the keyboard: a click on the "Input" label gives it
  # to the meters window (no window manager activates it).
  xdotool mousemove --window "$levels" 50 60 click 1
  sleep 0.3
  close_demo_host "Audio levels"
  wineserver -k' "$common" "$ostrel_build"

check_faults "meters demo"
fail() { echo "meters demo: $*"; exit 1; }
cmp -s "$ostrel_build/meters-2.png" "$ostrel_build/meters-3.png" && fail "the meters did not move"
[ -s "$log" ] || fail "nothing was recorded"
grep -q '^SetAudioGain 1 ' "$log" || fail "the gain slider did not reach SetAudioGain"
grep -q '^RunStarted' "$log" || fail "the job was not encoded"
cat "$log"
echo "meters demo: the meters moved and the gain reached the product;" \
  "screenshots in $ostrel_build/meters-{1,2,3,4,5,6,7}.png"
