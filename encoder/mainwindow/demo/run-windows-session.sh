#!/usr/bin/env bash
# The encoder's windows as a user meets them, with the real mouse and keys:
# Clip Information closed with Alt+F4 comes back from the View menu; the
# statistics window stays above the main window when the main window is
# clicked, and its size when the main window is resized; the log viewer,
# shown again from the View menu while it is open, comes above the
# other windows. Screenshots in
# build/windows-{ready,clipagain,above,resized,logviewer}.png.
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
  # Show Log Viewer, the eighth item of the View menu.
  log_viewer=(Down Down Down Down Down Down Down Down Return)
  view=139; file=16
  # The visible window titled $1, or nothing.
  window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1; }
  gone() { for _ in $(seq 20); do [ -z "$(window_of "$1")" ] && return 0; sleep 0.5; done; return 1; }
  # Top-level windows from the top of the stack down (xwininfo lists them so).
  stacking() { xwininfo -root -children | sed -n "s/^ *\(0x[0-9a-f]*\) .*/\1/p"; }
  # Whether window $1 lies above window $2 in the stack.
  above() {
    local a b
    a=$(printf "0x%x" "$1"); b=$(printf "0x%x" "$2")
    local order; order=$(stacking | grep -n -e "^$a\$" -e "^$b\$" | cut -d: -f2 | tr "\n" " ")
    [ "$order" = "$a $b " ]
  }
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

  # Statistics beside the main window: a click on the main window leaves
  # it above; a resize of the main window leaves its size.
  menu_keys $view s
  statistics=$(window_of "Statistics"); [ -n "$statistics" ] || fail "Statistics did not open"
  before=$(size_of "$statistics")
  xdotool mousemove --window "$main" 700 560 click 1; sleep 1
  above "$statistics" "$main" || fail "a click on the main window buried Statistics"
  import -window root "$build/windows-above.png"
  xdotool windowsize "$main" 900 700; sleep 2
  after=$(size_of "$statistics")
  [ "$after" = "$before" ] || fail "resizing the main window resized Statistics from $before to $after"
  import -window root "$build/windows-resized.png"

  # The log viewer, open, is shown again from the View menu: it comes
  # above Statistics.
  menu_keys $view "${log_viewer[@]}"
  viewer=$(window_of "Log Viewer"); [ -n "$viewer" ] || fail "the log viewer did not open"
  xdotool mousemove --window "$main" 700 560 click 1; sleep 1
  menu_keys $view "${log_viewer[@]}"
  above "$viewer" "$statistics" || fail "Show Log Viewer left the open viewer under Statistics"
  import -window root "$build/windows-logviewer.png"

  exit_encoder
  wineserver -k' "$common" "$ostrel_build" "$work"

if [ -f "$work/failure.txt" ]; then cat "$work/failure.txt"; exit 1; fi
check_faults "windows session"
echo "windows session: tool windows hide and return, stay above the main window, keep their size and come forward when shown again"
