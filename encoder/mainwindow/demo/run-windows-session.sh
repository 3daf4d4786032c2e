#!/usr/bin/env bash
# The encoder's windows as a user meets them, with the real mouse and keys:
# Clip Information closed with Alt+F4 comes back from the View menu; the
# statistics window keeps its size when the main window is resized. (The
# stacking checks: run-desktop-session.sh.) Screenshots in
# build/windows-{ready,clipagain,resized}.png.
# Usage: run-windows-session.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-70}"
begin_encoder_demo windows
demo_news_job 20000
demo_default_jobs

on_display "$display" bash -c '
  source "$0"; build=$1; work=$2
  cd "$work"
  fail() { echo "windows session: $*" > "$work/failure.txt"; stop_demo_host; wineserver -k; exit 1; }
  # Chooses a menu item: a click on the main window (the active one
  # again), on the menu title at x, then the item'"'"'s keys.
  menu_keys() {
    xdotool mousemove --window "$main" 700 560 click 1; sleep 0.3
    xdotool mousemove --window "$main" "$1" 10 click 1; sleep 0.7
    shift; xdotool key "$@"; sleep 1
  }
  view=139; file=16
  # The visible window titled $1, or nothing.
  window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1; }
  gone() { for _ in $(seq 20); do [ -z "$(window_of "$1")" ] && return 0; sleep 0.5; done; return 1; }
  size_of() { xdotool getwindowgeometry "$1" | sed -n "s/.*Geometry: //p"; }

  start_encoder news.ctjf
  wait_for_main_window 80
  import -window root "$build/windows-ready.png"
  menu=20
  # The job selected: the tool windows show it.
  xdotool mousemove --window "$main" 120 $((menu + 57)) click 1; sleep 1

  # Clip Information: shown, closed with Alt+F4, shown again from the menu.
  menu_keys $view c
  clip=$(window_of "Clip Information"); [ -n "$clip" ] || fail "Clip Information did not open"
  xdotool windowactivate --sync "$clip" 2>/dev/null || true
  xdotool key alt+F4
  gone "Clip Information" || fail "Alt+F4 did not close Clip Information"
  menu_keys $view c
  [ -n "$(window_of "Clip Information")" ] || fail "Clip Information did not come back from the View menu"
  import -window root "$build/windows-clipagain.png"
  menu_keys $view c
  gone "Clip Information" || fail "the View menu did not hide Clip Information"

  # Statistics beside the main window: a resize of the main window leaves
  # its size. (Which window lies above which: run-desktop-session.sh, on
  # Wine'"'"'s own desktop, since a bare X display keeps no stacking rules.)
  menu_keys $view s
  statistics=$(window_of "Statistics"); [ -n "$statistics" ] || fail "Statistics did not open"
  before=$(size_of "$statistics")
  xdotool windowsize "$main" 900 700; sleep 2
  after=$(size_of "$statistics")
  [ "$after" = "$before" ] || fail "resizing the main window resized Statistics from $before to $after"
  import -window root "$build/windows-resized.png"

  exit_encoder
  wineserver -k' "$common" "$ostrel_build" "$work" || ended=$?

# A failure ends the display with exit code 1: its reason is in the file.
if [ -f "$work/failure.txt" ]; then cat "$work/failure.txt"; exit 1; fi
check_faults "windows session"
[ "${ended:-0}" = 0 ] || { echo "windows session: its display ended with exit code $ended"; exit 1; }
echo "windows session: tool windows hide and return and keep their size"
