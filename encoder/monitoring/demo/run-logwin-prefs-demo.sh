#!/usr/bin/env bash
# Opens the preferences window of layouts/kestrin.xml (-openwindow 4) in the
# host with the demo product on a virtual display and drives it with the real
# mouse and keyboard: the list switches the pages (stag-logwin-6.png); the
# audience folder's browse picks a folder in the folder dialog (-7); an
# emptied server folder brings "Invalid Value" (-8) and its text back; OK
# then writes kestrin.pref (build/stag-logwin-pref.xml), which must hold the
# server folder again.
# Usage: run-logwin-prefs-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
logwin="$ostrel_top/encoder/monitoring/demo/logwin-common.sh"
source "$logwin"
display="${1:-25}"
pref="$stage/kestrin.pref"
copy="$ostrel_build/stag-logwin-pref.xml"
rm -f "$ostrel_build"/stag-logwin-[6-8].png "$pref" "$copy"

on_display "$display" bash -c '
  source "$0"; source "$1"
  open_encoder_window 4 "Preferences"
  click "Preferences" 60 36          # "Log file"
  shot 6
  click "Preferences" 60 23          # "Files and folders"
  click "Preferences" 586 181        # audience folder: Browse...
  wait_for_window "Browse" || fault "no folder dialog"
  sleep 0.5; xdotool key Return
  wait_for_window_gone "Browse" 20 || fault "the folder dialog stayed open"
  shot 7
  empty 288 231                      # the server folder
  click "Preferences" 418 430        # OK
  wait_for_window "Invalid Value" 10 || true
  shot 8 0.5
  xdotool key Return
  wait_for_window_gone "Invalid Value" 10 || true
  click "Preferences" 418 430        # OK again: saved
  wait_for_window_gone "Preferences" 20 || fault "the preferences window stayed open after OK"
  close_demo_splash
  wineserver -k' "$common" "$logwin"

check_faults "logwin prefs demo"
[ -s "$pref" ] || { echo "logwin prefs demo: OK wrote no kestrin.pref"; exit 1; }
# The emptied server folder came back: the stored one is not empty.
grep -q 'servers="[^"]' "$pref" || { echo "logwin prefs demo: kestrin.pref holds an empty server folder"; exit 1; }
cp "$pref" "$copy"
echo "logwin prefs demo: screenshots in $ostrel_build/stag-logwin-[6-8].png, preferences in $copy"
