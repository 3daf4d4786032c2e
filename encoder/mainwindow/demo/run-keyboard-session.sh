#!/usr/bin/env bash
# A whole session of the encoder by the keyboard alone, with neither the
# mouse nor a script's activation of a window: started in a folder holding a
# media file and the default job, the main window takes the keys as it
# shows. File > New Job (Alt+F, N); the job tray's menu opened by Shift+F10
# and by the Menu key and closed by Escape; the file input (Alt+L) and its
# path typed after Tab; Tab and Shift+Tab pressed 45 times each, more than
# the window has stops, after which its menus still take the keys; Job > Output Settings (Alt+J, T) closed by Escape;
# Encode (Alt+C) until the output is written; File > Save Job As (Alt+F, A)
# through the save dialog; File > Exit (Alt+F, X), after which the host must
# end by itself with exit code 0. Screenshots in build/keys-*.png.
# Usage: run-keyboard-session.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-26}"
begin_encoder_demo keys
demo_media clip.avi 3000
demo_default_jobs

on_display "$display" bash -c '
  source "$0"; build=$1; work=$2
  cd "$work"
  fail() { session_fail keys "$1"; }
  shot() { import -window root "$build/keys-$1.png"; }
  visible_count() { xdotool search --onlyvisible --name "" 2>/dev/null | wc -l; }
  start_encoder
  find_main_window 80 || fail "the main window did not show"
  shot ready

  press_keys alt+f n
  wait_for_window "Untitled 1" 20 || fail "File > New Job by Alt+F, N made no job"
  # The job tray is the window'"'"'s first tab stop.
  press_keys Tab
  for key in shift+F10 Menu; do
    before=$(visible_count)
    press_keys "$key"
    [ "$(visible_count)" -gt "$before" ] || fail "$key opened no menu over the job tray"
    shot "menu-$key"
    press_keys Escape
    [ "$(visible_count)" -eq "$before" ] || fail "Escape did not close the menu opened by $key"
  done

  press_keys alt+l Tab
  xdotool type --delay 20 "$(wine_path "$work/clip.avi")"
  sleep 2
  shot typed
  # Round the main window'"'"'s stops and back: the focus never leaves it.
  xdotool key --delay 60 $(printf "Tab %.0s" $(seq 45)) $(printf "shift+Tab %.0s" $(seq 45))
  sleep 1
  shot tabbed

  press_keys alt+j t
  wait_for_window "Output Settings" 20 || fail "Alt+J, T did not open Output Settings"
  shot outputs
  press_keys Escape
  wait_for_window_gone "Output Settings" || fail "Escape did not close Output Settings"

  press_keys alt+c
  await_file "$work/clip.kv"
  sleep 3
  shot done

  save_job_by_keys "$work/session.ctjf" || fail "Alt+F, A wrote no job"
  grep -q "clip.avi" "$work/session.ctjf" 2>/dev/null || fail "Save Job As wrote no job holding the typed input"
  shot saved

  session_exit_by_keys || fail "after File > Exit the host ended with \"$host_code\", not 0"
  wineserver -k || true' "$common" "$ostrel_build" "$work"
echo "keyboard session: passed; encoded $work/clip.kv, saved $work/session.ctjf; screenshots in $ostrel_build/keys-*.png"
