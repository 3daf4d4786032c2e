#!/usr/bin/env bash
# The encoder itself on a virtual display: the host runs the job engine's
# product with layouts/kestrin.xml and a job made for the run (a media file
# of kvgen as its input, a file destination), opened with -JOBFILE. The demo
# clicks the job's row (the title names the job), opens the log viewer
# (View, "Show Log Viewer") and the statistics window (View, "Statistics"; the
# menus with the mouse and the arrow keys) beside the main window,
# clicks Encode and watches the job tray, the output tray (" Writing...",
# " Merging... n%", " Complete"), the viewer's lines of the engine and the
# statistics through a run; encodes again and stops the run half way; adds
# a job with the job tray's context menu (its row is then the selected
# one); asks for the preferences (Tools, "Preferences..."); ends with File >
# Exit. It checks the
# output file the SDK stand-in wrote and the start's lines in the log, and
# leaves screenshots in build/mainwindow-{splash,ready,selected,windows,
# encoding,merging-1..4,done,stopped,menu,newjob,preferences}.png.
# Usage: run-mainwindow-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-24}"
begin_encoder_demo mainwindow
demo_news_job 10000
demo_default_jobs

on_display "$display" bash -c '
  source "$0"; build=$1; work=$2
  cd "$work"
  # A menu of the main window opened with the mouse (x of its title on the
  # menu bar), then arrow keys within it.
  # A click on an empty spot first makes the main window the active one
  # again (another window may have been opened over it).
  menu_keys() {
    xdotool mousemove --window "$main" 700 570 click 1; sleep 0.3
    xdotool mousemove --window "$main" "$1" 10 click 1; sleep 0.5
    shift; xdotool key "$@"; sleep 1
  }
  view_menu=138; tools_menu=180
  # Waits for a window of that title and moves it to (x, y), beside the
  # main window; its id is left in $moved.
  place() {
    wait_for_window "$1" || true
    moved=$(xdotool search --onlyvisible --name "$1" | head -1)
    [ -n "$moved" ] && xdotool windowmove "$moved" "$2" "$3"
    sleep 1
  }
  start_encoder news.ctjf
  wait_for_window "Zelvik Kestrin Plus" 60 || true
  import -window root "$build/mainwindow-splash.png"
  wait_for_main_window 40
  import -window root "$build/mainwindow-ready.png"
  geometry() { xdotool getwindowgeometry --shell "$main"; }
  eval "$(geometry)"
  echo "main window at $X,$Y size ${WIDTH}x$HEIGHT" > "$work/geometry.txt"
  # The job row, then Encode (the layout'"'"'s coordinates, below the 20
  # pixels of the menu bar).
  menu=20
  xdotool mousemove --window "$main" 120 $((menu + 57)) click 1
  sleep 1
  xdotool getwindowname "$main" > "$work/title-selected.txt"
  import -window root "$build/mainwindow-selected.png"
  # The log viewer (View, the eighth item) and the statistics window (the
  # ninth) beside the main window.
  menu_keys $view_menu Down Down Down Down Down Down Down Down Return
  place "Log Viewer" 860 30
  menu_keys $view_menu Down Down Down Down Down Down Down Down Down Return
  wait_for_window "Statistics" && statistics=shown || statistics=missing
  echo "$statistics" > "$work/statistics.txt"
  [ "$statistics" = shown ] && place "Statistics" 860 640
  import -window root "$build/mainwindow-windows.png"
  xdotool mousemove --window "$main" 60 $((menu + 345)) click 1
  sleep 2.5
  import -window root "$build/mainwindow-encoding.png"
  # The run takes five one-second steps, the merge five half-second ones.
  sleep 2.8
  for n in 1 2 3 4; do import -window root "$build/mainwindow-merging-$n.png"; sleep 0.5; done
  await_file "$work/news-out.kv"
  sleep 4
  import -window root "$build/mainwindow-done.png"
  # A second run, stopped half way.
  xdotool mousemove --window "$main" 60 $((menu + 345)) click 1
  sleep 2.5
  xdotool mousemove --window "$main" 185 $((menu + 345)) click 1
  sleep 3
  import -window root "$build/mainwindow-stopped.png"
  # The engine logs its lines at Diagnostic, which the viewer shows once
  # ticked; Save As... writes the rows it shows.
  viewer=$(xdotool search --onlyvisible --name "Log Viewer" | head -1)
  xdotool mousemove --window "$viewer" 30 42 click 1
  sleep 1
  import -window root "$build/mainwindow-diagnostic.png"
  xdotool mousemove --window "$viewer" 62 122 click 1
  # The save dialog is titled "Save As".
  wait_for_window "Select Message File|Save As" 40 || fault "Save As... of the log viewer opened no dialog"
  sleep 0.5
  xdotool type --delay 30 "$(wine_path "$work/viewer.txt")"
  xdotool key Return
  await_file "$work/viewer.txt"
  # The job tray context menu: New Job.
  xdotool mousemove --window "$main" 300 $((menu + 150)) click 3
  sleep 1
  import -window root "$build/mainwindow-menu.png"
  xdotool key Down Return
  sleep 2
  import -window root "$build/mainwindow-newjob.png"
  menu_keys $tools_menu Down Return
  wait_for_window "Preferences" && prefs=shown || prefs=missing
  echo "$prefs" > "$work/preferences.txt"
  import -window root "$build/mainwindow-preferences.png"
  # Escape closes the modal window; the main window takes the keys again
  # once it has gone.
  [ "$prefs" = shown ] && { xdotool key Escape; wait_for_window_gone "Preferences" || fault "Escape left Preferences open"; }
  # The new job holds nothing yet: the close asks nothing.
  exit_encoder
  wineserver -k' "$common" "$ostrel_build" "$work"

check_faults "main window demo"
fail() { echo "main window demo: $*"; exit 1; }
title=$(cat "$work/title-selected.txt" 2>/dev/null || true)
[ "$title" = "Zelvik Kestrin Plus - news" ] || fail "the selected job's title reads '$title'"
[ -s "$work/news-out.kv" ] || fail "the run wrote no output file"
log=$(ls -t "$WINEPREFIX"/drive_c/users/*/*/*/Temp/eqlo3290-*.log "$WINEPREFIX"/drive_c/users/*/Temp/eqlo3290-*.log \
  2>/dev/null | head -1 || true)
[ -n "$log" ] || fail "no log of the run"
grep -q "Opening job file .*news.ctjf" "$log" || fail "the log does not show the job file opened at start"
# The viewer's saved rows (level, job, area, message, time) hold the
# engine's lines at Diagnostic, those of the run with its job.
viewer_row() { grep -aP "^Diagnostic:\t[^\t]*\t[^\t]*\t$1" "$work/viewer.txt" 2>/dev/null | head -1 || true; }
[ -n "$(viewer_row "Opening job file .*news\.ctjf\.\t")" ] ||
  fail "the log viewer shows no Diagnostic line of the job file opened at start"
started=$(viewer_row "Start Encode message received")
[ -n "$started" ] || fail "the log viewer shows no Diagnostic line of the run's start"
[ "$(cut -f2 <<<"$started")" = news ] || fail "the log viewer's Job column reads '$(cut -f2 <<<"$started")' for the run, not 'news'"
for window in preferences statistics; do
  [ "$(cat "$work/$window.txt")" = shown ] || fail "the $window window did not open from the menu"
done
echo "main window demo: the job was selected, encoded and stopped, the viewer showed its lines; output $work/news-out.kv;" \
  "log $log; screenshots in $ostrel_build/mainwindow-*.png"
