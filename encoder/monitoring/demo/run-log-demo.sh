#!/usr/bin/env bash
# Opens layouts/stag-log.xml in the host with the demo product on a virtual
# display: the demo product's ticker logs a message of each level every
# 300 ms, the shared log receiver takes them from the log system and the
# message grid shows them, following the newest row. A click on a row and
# Page Up with the real mouse and keyboard move the view back, where it stays
# while rows keep coming; End brings it back to the newest. Leaves
# build/stag-log-early.png, build/stag-log.png (following),
# build/stag-log-paged.png (paged back, a little later) and
# build/stag-log-end.png.
# Usage: run-log-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-23}"
stage_demo_config
# The default preferences: errors, warnings and informational messages shown.
rm -f "$stage/kestrin.pref" "$stage/kestrin.pref.bak" "$ostrel_build/stag-log.png" "$ostrel_build"/stag-log-*.png

on_display "$display" bash -c '
  source "$0"; build=$1
  start_demo_host "layouts\\stag-log.xml" "Encoder Log"
  import -window root "$build/stag-log-early.png"
  sleep 6
  import -window root "$build/stag-log.png"
  xdotool mousemove 400 200 click 1
  xdotool key Prior
  sleep 2
  import -window root "$build/stag-log-paged.png"
  xdotool key End
  sleep 1
  import -window root "$build/stag-log-end.png"
  stop_demo_host
  wineserver -k' "$common" "$ostrel_build"

[ -s "$ostrel_build/stag-log.png" ] || { echo "log demo: no screenshot"; exit 1; }
echo "log demo: screenshots in $ostrel_build/stag-log-early.png and $ostrel_build/stag-log.png"
