#!/usr/bin/env bash
# A whole session of the encoder by the keyboard alone, with neither the
# mouse nor a script's activation of a window: started in a folder holding a
# media file and the default job, the main window takes the keys as it
# shows. File > New Job (Alt+F, N); the job tray's menu opened by Shift+F10
# and by the Menu key and closed by Escape; the file input (Alt+L) and its
# path typed after Tab; Job > Output Settings (Alt+J, T) closed by Escape;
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
  fail() {
    echo "$1 (windows shown: $(xdotool search --onlyvisible --name "" getwindowname %@ 2>/dev/null | tr "\n" "|"))" >&2
    import -window root "$build/keys-failed.png" || true
    kill "$demo_pid" 2>/dev/null || true
    wineserver -k || true
    exit 1
  }
  shot() { import -window root "$build/keys-$1.png"; }
  keys() { for key in "$@"; do xdotool key "$key"; sleep 0.4; done; sleep 1; }
  shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
  # Without a window manager Wine takes about two seconds to hide a window.
  wait_gone() { for _ in $(seq 20); do shown "$1" || return 0; sleep 0.5; done; return 1; }
  visible_count() { xdotool search --onlyvisible --name "" 2>/dev/null | wc -l; }
  wineserver -p
  wineboot >/dev/null 2>&1 </dev/null
  start_encoder
  find_main_window 80 || fail "the main window did not show"
  shot ready

  keys alt+f n
  wait_for_window "Untitled 1" 20 || fail "File > New Job by Alt+F, N made no job"
  # The job tray is the window'"'"'s first tab stop.
  keys Tab
  for key in shift+F10 Menu; do
    before=$(visible_count)
    keys "$key"
    [ "$(visible_count)" -gt "$before" ] || fail "$key opened no menu over the job tray"
    shot "menu-$key"
    keys Escape
    [ "$(visible_count)" -eq "$before" ] || fail "Escape did not close the menu opened by $key"
  done

  keys alt+l Tab
  xdotool type --delay 20 "$(wine_path "$work/clip.avi")"
  sleep 2
  shot typed

  keys alt+j t
  wait_for_window "Output Settings" 20 || fail "Alt+J, T did not open Output Settings"
  shot outputs
  keys Escape
  wait_gone "Output Settings" || fail "Escape did not close Output Settings"

  keys alt+c
  for _ in $(seq 40); do [ -s "$work/clip.kv" ] && break; sleep 0.5; done
  [ -s "$work/clip.kv" ] || fail "Alt+C encoded nothing"
  sleep 3
  shot done

  keys alt+f a
  wait_for_window "Save As" 20 || fail "Alt+F, A did not open the save dialog"
  sleep 1
  xdotool key ctrl+a
  xdotool type --delay 20 "$(wine_path "$work/session.ctjf")"
  keys Return
  for _ in $(seq 20); do [ -s "$work/session.ctjf" ] && break; sleep 0.5; done
  grep -q "clip.avi" "$work/session.ctjf" 2>/dev/null || fail "Save Job As wrote no job holding the typed input"
  shot saved

  keys alt+f x
  for _ in $(seq 40); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.5; done
  if kill -0 "$demo_pid" 2>/dev/null; then
    fail "the host did not end after File > Exit"
  fi
  code=0
  wait "$demo_pid" || code=$?
  [ "$code" -eq 0 ] || fail "the host ended with exit code $code"
  wineserver -k || true' "$common" "$ostrel_build" "$work"
