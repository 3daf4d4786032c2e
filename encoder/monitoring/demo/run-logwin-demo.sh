#!/usr/bin/env bash
# Opens the log viewer of layouts/kestrin.xml (-openwindow 6) in the host with
# the demo product on a virtual display and drives it with the real mouse and
# keyboard. The demo product logs a message of each level (each under an
# area of its own) every 300 ms ("-logticks 1"): unchecking Error hides the
# error rows (stag-logwin-2.png); "Show selected" with only "Network" checked
# shows only that area's rows (-3); Save As writes build/stag-logwin.txt,
# checked against its format; Clear empties the grid (-4). After a restart
# the levels and areas are as they were left (-5), as kestrin.pref keeps
# them. The encoder's own main window opens the viewer from its View menu in
# encoder/mainwindow/demo; the preferences window has demos of its own
# (run-logwin-prefs-demo.sh, run-logwin-cancel-demo.sh).
# Usage: run-logwin-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
logwin="$ostrel_top/encoder/monitoring/demo/logwin-common.sh"
source "$logwin"
display="${1:-24}"
saved="$ostrel_build/stag-logwin.txt"
pref="$stage/kestrin.pref"
rm -f "$saved" "$ostrel_build"/stag-logwin-[1-5].png "$pref" "$ostrel_build/stag-logwin-left.pref"

on_display "$display" bash -c '
  source "$0"; source "$1"; saved=$2; pref=$3
  open_encoder_window 6 "Log Viewer" -logticks 1
  shot 1 2
  click "Log Viewer" 360 42          # Error off
  shot 2
  click "Log Viewer" 478 66          # Show selected
  click "Log Viewer" 613 99          # Network (the fourth area row)
  shot 3
  click "Log Viewer" 62 122          # Save As...
  wait_for_window "Select Message File" 10 || true
  sleep 0.5
  xdotool type --delay 30 "Z:${saved//\//\\}"
  xdotool key Return
  await_file "$saved"
  click "Log Viewer" 174 122         # Clear
  shot 4 0.3
  close_demo_splash
  cp "$pref" "$ostrel_build/stag-logwin-left.pref" 2>/dev/null || fault "no kestrin.pref after the viewer closed"

  open_encoder_window 6 "Log Viewer" -logticks 1
  shot 5 2
  close_demo_splash
  wineserver -k' "$common" "$logwin" "$saved" "$pref"

check_faults "logwin demo"
# What the viewer left for its restart: Error off, one area shown.
screen=$(sed -n "/<screenLogging/,/\/>/p" "$ostrel_build/stag-logwin-left.pref" | tr -d "\r")
if ! grep -q 'filterFunctionalArea="true"' <<<"$screen" || grep -qi 'category="[^"]*error' <<<"$screen"; then
  echo "logwin demo: kestrin.pref does not keep the levels and areas the viewer left"; exit 1
fi
[ -s "$ostrel_build/stag-logwin-5.png" ] || { echo "logwin demo: no screenshot after the restart"; exit 1; }
if ! grep -qP "^(Informational|Warning|Diagnostic|Error):\t[^\t]*\t[^\t]*\t[^\t]*\t" "$saved"; then
  echo "logwin demo: the saved messages are not in the viewer's format"; exit 1
fi
if grep -qv "^Warning:" "$saved"; then echo "logwin demo: rows other than the network's warnings were saved"; exit 1; fi
echo "logwin demo: screenshots in $ostrel_build/stag-logwin-*.png, messages in $saved"
