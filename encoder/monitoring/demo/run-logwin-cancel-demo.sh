#!/usr/bin/env bash
# Opens the preferences window of layouts/kestrin.xml (-openwindow 4) in the
# host with the demo product on a virtual display, types a new server folder
# (stag-logwin-9.png) and drops it with Cancel: kestrin.pref must not hold
# it, and the window opened again shows the stored value (-10).
# Usage: run-logwin-cancel-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
logwin="$ostrel_top/encoder/monitoring/demo/logwin-common.sh"
source "$logwin"
display="${1:-26}"
pref="$stage/kestrin.pref"
rm -f "$ostrel_build"/stag-logwin-9.png "$ostrel_build"/stag-logwin-10.png "$pref"

on_display "$display" bash -c '
  source "$0"; source "$1"
  open_encoder_window 4 "Preferences"
  empty 288 231
  xdotool type --delay 30 "C:\\elsewhere\\"
  shot 9 0.5
  click "Preferences" 510 430        # Cancel
  wait_for_window_gone "Preferences" 20 || fault "the preferences window stayed open after Cancel"
  close_demo_splash
  open_encoder_window 4 "Preferences"
  shot 10
  close_demo_splash
  wineserver -k' "$common" "$logwin"

check_faults "logwin cancel demo"
if [ -f "$pref" ] && grep -q "elsewhere" "$pref"; then
  echo "logwin cancel demo: the folder dropped by Cancel was stored"; exit 1
fi
echo "logwin cancel demo: screenshots in $ostrel_build/stag-logwin-9.png and -10.png"
