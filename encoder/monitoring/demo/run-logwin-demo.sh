#!/usr/bin/env bash
# Opens the log viewer and the preferences window of layouts/kestrin.xml in
# the host with the demo product on a virtual display and drives them with
# the real mouse and keyboard. The demo product logs a message of each level
# (each under an area of its own) every 300 ms ("-logticks 1").
#  Viewer (-openwindow 6, stag-logwin-1.png): unchecking Error hides the
#  error rows (-2); "Show selected" with only "Network" checked shows only
#  that area's rows (-3); Save As writes build/stag-logwin.txt, checked
#  against its format; Clear empties the grid (-4); after a restart the
#  levels and areas are as they were left (-5). The encoder's own main window
#  opens the viewer from its View menu in encoder/mainwindow/demo.
#  Preferences (-openwindow 4): the list switches the pages (-6); the
#  audience folder's browse picks a folder in the folder dialog (-7); an
#  emptied server folder brings "Invalid Value" (-8) and its text back; OK
#  writes kestrin.pref; an edit (-9) is dropped by Cancel: the window opened
#  again shows the stored value (-10).
# Usage: run-logwin-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-24}"
cp "$ostrel_top/encoder/monitoring/demo/kshost-statistics.cfg" "$stage/bin/kshost-statistics.cfg"
saved="$ostrel_build/stag-logwin.txt"
rm -f "$saved" "$ostrel_build"/stag-logwin-*.png "$stage/kestrin.pref"

on_display "$display" bash -c '
  source "$0"; build=$1; saved=$2; stage=$3
  shot() { sleep "${2:-1.5}"; import -window root "$build/stag-logwin-$1.png"; }
  # A click at a point of a window given by its title, in its own coordinates.
  click() { local id; id=$(xdotool search --onlyvisible --name "$1" | head -1)
            xdotool mousemove --window "$id" "$2" "$3" click 1; sleep 0.6; }

  # The primary window (the splash) is closed at each end, so that the
  # preferences are written.

  start_demo_host "layouts\\kestrin.xml" "Log Viewer" kshost-statistics.cfg -openwindow 6 -logticks 1
  shot 1 3
  click "Log Viewer" 360 42          # Error off
  shot 2
  click "Log Viewer" 478 66          # Show selected
  click "Log Viewer" 613 99          # Network (the fourth area row)
  shot 3 2
  click "Log Viewer" 62 122          # Save As...
  wait_for_window "Select Message File" || true
  sleep 1
  xdotool type --delay 30 "Z:${saved//\//\\}"
  xdotool key Return
  for _ in $(seq 40); do [ -s "$saved" ] && break; sleep 0.25; done
  click "Log Viewer" 174 122         # Clear
  shot 4 0.3
  close_encoder_host "Zelvik Kestrin Plus"

  start_demo_host "layouts\\kestrin.xml" "Log Viewer" kshost-statistics.cfg -openwindow 6 -logticks 1
  shot 5 3
  close_encoder_host "Zelvik Kestrin Plus"

  start_demo_host "layouts\\kestrin.xml" "Preferences" kshost-statistics.cfg -openwindow 4
  # A field emptied: its text selected from the end and deleted.
  empty() { click "Preferences" "$1" "$2"; xdotool key End shift+Home Delete; sleep 0.3; }
  click "Preferences" 60 36          # "Log file"
  shot 6 1
  click "Preferences" 60 23          # "Files and folders"
  click "Preferences" 586 181        # audience folder: Browse...
  wait_for_window "Browse" || true
  sleep 1; xdotool key Return
  shot 7 1.5
  empty 288 231                      # the server folder
  click "Preferences" 418 430        # OK
  wait_for_window "Invalid Value" || true
  shot 8 1
  xdotool key Return; sleep 1
  click "Preferences" 418 430        # OK again: saved
  sleep 1.5
  close_encoder_host "Zelvik Kestrin Plus"
  cp "$stage/kestrin.pref" "$build/stag-logwin-pref.xml" 2>/dev/null || true

  start_demo_host "layouts\\kestrin.xml" "Preferences" kshost-statistics.cfg -openwindow 4
  empty 288 231
  xdotool type --delay 30 "C:\\elsewhere\\"
  shot 9 0.5
  click "Preferences" 510 430        # Cancel
  sleep 1
  close_encoder_host "Zelvik Kestrin Plus"
  start_demo_host "layouts\\kestrin.xml" "Preferences" kshost-statistics.cfg -openwindow 4
  shot 10 1
  close_encoder_host "Zelvik Kestrin Plus"
  wineserver -k' "$common" "$ostrel_build" "$saved" "$stage"

check_faults "logwin demo"
[ -s "$ostrel_build/stag-logwin-1.png" ] || { echo "logwin demo: no screenshot"; exit 1; }
if ! grep -qP "^(Informational|Warning|Diagnostic|Error):\t[^\t]*\t[^\t]*\t[^\t]*\t" "$saved"; then
  echo "logwin demo: the saved messages are not in the viewer's format"; exit 1
fi
if grep -qv "^Warning:" "$saved"; then echo "logwin demo: rows other than the network's warnings were saved"; exit 1; fi
echo "logwin demo: screenshots in $ostrel_build/stag-logwin-*.png, messages in $saved"
