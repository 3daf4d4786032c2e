#!/usr/bin/env bash
# Opens layouts/grid.xml in the host on a virtual display and drives the grid
# with the real mouse and keyboard: a click and a Shift+click select a range,
# Shift+Down extends it, Page Down moves the rows, a drag of the first
# header divider widens the first column (the sum of the widths stays), a
# click on a header shows its sort mark. Leaves build/grid-*.png, one per
# step, to be looked at.
# Usage: run-grid-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../../encoder/foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-24}"
rm -f "$ostrel_build"/grid-*.png

on_display "$display" bash -c '
  source "$0"; build=$1; stage=$2
  wine "$stage/bin/kshost.exe" -x "layouts\\grid.xml" &
  demo_pid=$!
  wait_for_window "Ostrel grid"
  sleep 2
  window=$(xdotool search --onlyvisible --name "Ostrel grid" | head -n 1)
  # Points in the client area: the window found is the client part of the
  # host window.
  at() { xdotool mousemove --window "$window" "$1" "$2"; }
  # The rows start below the area (top 32), its border (2), the header (22)
  # and its divider (1); a row is 18 pixels high.
  row() { at 200 $((32 + 2 + 22 + 1 + $1 * 18 + 9)); }
  shot() { import -window root "$build/grid-$1.png"; }
  shot opened
  row 2; xdotool click 1
  row 5; xdotool keydown shift click 1 keyup shift
  sleep 0.5; shot range
  xdotool key shift+Down shift+Down
  sleep 0.5; shot extended
  xdotool key Next
  sleep 0.5; shot paged
  # The first divider lies right of the first column, which the fixed total
  # width has made about 70 pixels wide (from 14).
  at 86 45; xdotool mousedown 1
  for x in 96 106 116 126 136; do at $x 45; sleep 0.1; done
  xdotool mouseup 1
  sleep 0.5; shot divider
  at 250 45; xdotool click 1
  sleep 0.5; shot sorted
  close_demo_host "Ostrel grid"
  wineserver -k' "$common" "$ostrel_build" "$stage"

check_faults "grid demo"
for step in opened range extended paged divider sorted; do
  [ -s "$ostrel_build/grid-$step.png" ] || { echo "grid demo: no screenshot of $step"; exit 1; }
done
echo "grid demo: screenshots in $ostrel_build/grid-*.png"
