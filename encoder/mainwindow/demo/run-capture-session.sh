#!/usr/bin/env bash
# A session of the encoder with the SDK stand-in's capture devices, with the
# real mouse and keyboard: started in a folder holding the default job; New;
# the Devices radio; a video and an audio device chosen in the main window's
# lists; the video device's dialog chosen from the menu of its settings
# button; Job > Add Capture, closed by Escape and opened again: other devices
# and a live duration of three seconds, OK; a file output added through the
# save dialog; Encode, until the output is written; File > Save Job As;
# File > Exit, after which the host must end by itself with exit code 0. The saved job must hold the capture
# input of the Add Capture window, and the output a run of its three seconds.
# Screenshots in build/capture-*.png.
# Usage: run-capture-session.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-27}"
begin_encoder_demo capture
demo_default_jobs

on_display "$display" bash -c '
  source "$0"; build=$1; work=$2
  cd "$work"
  fail() { session_fail capture "$1"; }
  shot() { import -window root "$build/capture-$1.png"; }
  # A point of a window'"'"'s client area (the main window'"'"'s menu bar included).
  click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 1; }
  # Opens the drop list at that point and moves its choice down by `steps`.
  choose() {
    click "$1" "$2" "$3"
    for _ in $(seq "$4"); do xdotool key Down; sleep 0.2; done
    press_keys Return
  }
  start_encoder
  wait_for_main_window 80
  [ -n "${main:-}" ] || fail "the main window did not show"

  click "$main" 734 60                          # New
  wait_for_window "Untitled 1" 20 || fail "New made no job"
  click "$main" 20 270                          # Devices
  choose "$main" 212 269 1                      # Video: the first device
  choose "$main" 405 269 1                      # Audio: the first device
  sleep 2
  shot devices
  # The video device'"'"'s dialogs are the items of its settings button.
  before=$(xdotool search --onlyvisible --name "" 2>/dev/null | wc -l)
  click "$main" 280 300
  [ "$(xdotool search --onlyvisible --name "" 2>/dev/null | wc -l)" -gt "$before" ] ||
    fail "the video settings button opened no menu (no device dialogs)"
  shot dialogs
  press_keys Down Return

  # Escape closes the window; the command shows it again.
  press_keys alt+j c
  wait_for_window "Add Capture" 20 || fail "Job > Add Capture opened no window"
  press_keys Escape
  wait_for_window_gone "Add Capture" 20 || fail "Escape left the Add Capture window shown"
  press_keys alt+j c
  wait_for_window "Add Capture" 20 || fail "Job > Add Capture did not show its window again after Escape"
  add=$(xdotool search --onlyvisible --name "Add Capture" | tail -1)
  choose "$add" 263 86 2                        # Video: the second device
  choose "$add" 263 54 2                        # Audio: the second device
  click "$add" 178 123
  xdotool type --delay 20 "00:00:03"
  sleep 1
  shot add-capture
  click "$add" 292 169                          # OK
  wait_for_window_gone "Add Capture" 20 || fail "OK left the Add Capture window shown"
  sleep 2
  shot captured

  click "$main" 625 430                         # Add File...
  wait_for_window "Save As" 20 || fail "Add File... opened no save dialog"
  sleep 1
  xdotool key ctrl+a
  xdotool type --delay 20 "$(wine_path "$work/live.kv")"
  press_keys Return
  sleep 2
  click "$main" 64 364                          # Encode
  await_file "$work/live.kv"
  sleep 3
  shot done

  save_job_by_keys "$work/live.ctjf" || fail "Save Job As wrote no job"

  session_exit_by_keys || fail "after File > Exit the host ended with \"$host_code\", not 0"
  wineserver -k || true' "$common" "$ostrel_build" "$work"

fail() { echo "capture session: $*"; exit 1; }
for value in captureInput "Stand-in Capture Box" "Stand-in Mixer Line"; do
  grep -qF "value=\"$value\"" "$work/live.ctjf" || fail "the saved job lacks $value"
done
grep -qF 'milliseconds="3000"' "$work/live.ctjf" || fail "the saved job lacks the live duration of three seconds"
grep -qF "Stand-in Camera" "$work/live.ctjf" && fail "the saved job still holds the first video device"
info=$(wine "$stage/bin/kvinfo.exe" "$(wine_path "$work/live.kv")" 2>/dev/null | tr -d "\r") || fail "kvinfo refused live.kv: $info"
# A key frame a second: the three seconds of the capture.
echo "$info" | grep -q "keyframes of stream 0: 3$" || fail "live.kv does not last the three seconds of the capture: $info"
echo "capture session: encoded $work/live.kv from the capture input, saved $work/live.ctjf; screenshots in $ostrel_build/capture-*.png"
