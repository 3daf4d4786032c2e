#!/usr/bin/env bash
# Opens layouts/stag-demo.xml in the host with the demo product on a virtual
# display, drives its buttons, toggle, check box, edit, slider and list with
# the real mouse and keyboard, and checks that the "Main" manager heard them
# in order. Leaves a screenshot in build/stag-demo.png.
# Usage: run-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")" && pwd)/demo-common.sh"
source "$common"
display="${1:-21}"
stage_demo_config
log="$ostrel_build/stag-demo.log"
shot="$ostrel_build/stag-demo.png"
rm -f "$log" "$shot"
export KESTRIN_DEMO_LOG=$(wine_path "$log")

on_display "$display" bash -c '
  source "$0"; shot=$1
  start_demo_host "layouts\\stag-demo.xml" "Encoder"
  # The window lies at the top left; points are taken from its client area.
  # Start, Stop, Archive twice, then the two-pass check box.
  for point in "62 54" "174 54" "286 54" "286 54" "20 89"; do
    press $point
  done
  # Type a title and commit it with Enter.
  press 180 121
  xdotool type --delay 120 "News"
  xdotool key Return
  sleep 0.7
  # Drag the quality thumb from the middle to the right end.
  at 180 152; xdotool mousedown 1; sleep 0.3
  at 380 152; sleep 0.3
  xdotool mouseup 1; sleep 0.7
  # Pick the second audience.
  press 150 204
  import -window root "$shot"
  close_demo_host "Encoder"
  wineserver -k' "$common" "$shot"

# The edit commits on Enter and again when the slider takes the focus: its
# text stays changed until the edit gains the focus anew. The actors
# unregister when the window closes: those lines are left out.
check_faults demo
expected="RegisterActor StartButton
RegisterActor StopButton
RegisterActor ArchiveCheck
RegisterActor TwoPassCheck
RegisterActor TitleEdit
RegisterActor QualitySlider
RegisterActor AudienceList
ButtonClicked StartButton
ButtonClicked StopButton
StateChanged 1 ArchiveCheck
StateChanged 0 ArchiveCheck
StateChanged 1 TwoPassCheck
EditStarted
TextChanged \"N\" TitleEdit
TextChanged \"Ne\" TitleEdit
TextChanged \"New\" TitleEdit
TextChanged \"News\" TitleEdit
TextCommitted \"News\" TitleEdit
TextCommitted \"News\" TitleEdit
EditEnded
TrackingStarted QualitySlider
ValueChanged 100 QualitySlider
TrackingEnded QualitySlider
SelectionChanged 1 AudienceList"
heard=$(tr -d '\r' < "$log" | grep -v '^UnregisterActor ' || true)
if [ "$heard" != "$expected" ]; then
  echo "demo: the manager heard:"; echo "$heard"; exit 1
fi
echo "demo: the manager heard every control in order; screenshot in $shot"
