#!/usr/bin/env bash
# The encoder's windows on Wine's own desktop (explorer /desktop), which
# keeps Windows' stacking and activation rules as a user's session does,
# with the real mouse and keys: Output Settings, Statistics and the log
# viewer stay above the main window after a click on it (the log viewer,
# shown again, comes above the others) and after Audience Settings closes,
# which gives the activation back to Output Settings; Audience Settings
# takes typed text at once (its title follows its name field); the advanced
# window comes back after its close box; a close while a job encodes asks
# a question owned by the main window, which a click on the main window
# leaves on top, and whose OK, while the run goes on, ends the host with
# exit code 0 without asking to save the job that was only encoded. The
# desktop's windows are read with winwatch (every window there lies inside
# the desktop's one X window). Screenshots in
# build/desktop-{outputs,audience,question}.png.
# Usage: run-desktop-session.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-72}"
begin_encoder_demo desktop
demo_news_job 20000
# Steps of 6 s: the run (30 s) goes on while the close is answered.
demo_job_steps news.ctjf 6000 || { echo "desktop session: the job file names no step"; exit 1; }
demo_default_jobs
# The questions must wait for the session's answers.
export OSTREL_UNATTENDED=0

on_display "$display" bash -c '
  source "$0"; build=$1; work=$2
  cd "$work"
  desktop=kestrin-session
  fail() { echo "desktop session: $*" > "$work/failure.txt"; import -window root "$build/desktop-failed.png"; wineserver -k; exit 1; }
  # The desktop'"'"'s shown windows, topmost first: handle|title|owner|enabled|active|x,y,w,h|focus.
  windows() {
    rm -f "$work/windows.txt"
    # Returns at once, winwatch running on; a desktop that is not up yet
    # would be made by this call, which then waits for it to end.
    timeout 20 wine explorer /desktop=$desktop "$stage/bin/winwatch.exe" "$(wine_path "$work/windows.txt")" || true
    # The list appears whole (an empty one too), however long a loaded
    # machine takes to start winwatch.
    until [ -e "$work/windows.txt" ]; do sleep 0.25; done
    cat "$work/windows.txt"
  }
  # The line of the window whose title holds $1, or nothing.
  window() { windows | awk -F"|" -v t="$1" "index(\$2, t)" | head -1; }
  field() { echo "$1" | cut -d"|" -f"$2"; }
  # Window-relative point $2 $3 of the window line $1, clicked.
  click_in() { local at; at=$(field "$1" 6); xdotool mousemove $((${at%%,*} + $2)) $(($(echo "$at" | cut -d, -f2) + $3)) click 1; sleep 1; }
  wait_window() { for _ in $(seq 30); do [ -n "$(window "$1")" ] && return 0; sleep 0.5; done; return 1; }
  wait_gone() { for _ in $(seq 30); do [ -z "$(window "$1")" ] && return 0; sleep 0.5; done; return 1; }
  # Whether the window whose title holds $1 lies above the one whose title
  # holds $2.
  above() { windows | awk -F"|" -v a="$1" -v b="$2" "index(\$2, a) && !x { x = NR } index(\$2, b) && !y { y = NR } END { exit !(x && y && x < y) }"; }
  active() { windows | awk -F"|" "\$5 == 1 { print \$2 }"; }

  wine explorer /desktop=$desktop,1280x1024 "$stage/bin/kshost.exe" -hostconfig "$(wine_path "$ostrel_top/layouts/kestrin.cfg")" \
    -x "$(wine_path "$ostrel_top/layouts/kestrin.xml")" -JOBFILE "$(wine_path "$work/news.ctjf")" &
  demo_pid=$!
  sleep 10  # the desktop up
  wait_window "Zelvik Kestrin Plus" || fail "the main window did not show"
  sleep 3
  main=$(window "Zelvik Kestrin Plus")
  click_in "$main" 120 96                        # the job
  xdotool key alt+j t; sleep 1                   # Job > Output Settings
  wait_window "Output Settings" || fail "Output Settings did not open"
  xdotool mousemove 130 33 click 1; sleep 1; xdotool key s; sleep 1   # View > Statistics
  wait_window "Statistics" || fail "Statistics did not open"

  # A click on the main window'"'"'s title leaves both above it.
  click_in "$main" 60 10
  above "Output Settings" "Zelvik Kestrin Plus" || fail "a click on the main window buried Output Settings"
  above "Statistics" "Zelvik Kestrin Plus" || fail "a click on the main window buried Statistics"
  # The log viewer, shown again from the View menu while it is open, comes
  # above the other tool windows; all stay above the main window.
  log_viewer() { xdotool mousemove 130 33 click 1; sleep 1; xdotool key Down Down Down Down Down Down Down Down Return; sleep 1; }
  log_viewer
  wait_window "Log Viewer" || fail "the log viewer did not open"
  click_in "$main" 60 10
  above "Log Viewer" "Zelvik Kestrin Plus" || fail "a click on the main window buried the log viewer"
  log_viewer
  above "Log Viewer" "Statistics" || fail "Show Log Viewer left the open viewer under Statistics"
  import -window root "$build/desktop-outputs.png"
  xdotool key Escape
  wait_gone "Log Viewer" || fail "Escape did not close the log viewer"

  # Audience Settings from Output Settings: typed text lands in its name
  # field at once.
  outputs=$(window "Output Settings")
  click_in "$outputs" 64 288                     # the first audience
  click_in "$outputs" 56 430                     # Edit...
  wait_window "Audience Settings" || fail "Audience Settings did not open"
  before=$(field "$(window "Audience Settings")" 2)
  xdotool type --delay 60 Typed; sleep 1
  after=$(field "$(window "Audience Settings")" 2)
  case $after in *Typed*) ;; *) fail "typing into the new Audience Settings changed its title from \"$before\" to \"$after\"";; esac
  import -window root "$build/desktop-audience.png"

  # The advanced window, closed by its close box, comes back.
  audience=$(window "Audience Settings")
  click_in "$audience" 64 419                    # Advanced...
  wait_window "Advanced Audience Settings" || fail "Advanced... opened nothing"
  advanced=$(window "Advanced Audience Settings")
  width=$(field "$advanced" 6 | cut -d, -f3)
  click_in "$advanced" $((width - 14)) 12        # its close box
  wait_gone "Advanced Audience Settings" || fail "the advanced window'"'"'s close box left it open"
  click_in "$audience" 64 419
  wait_window "Advanced Audience Settings" || fail "Advanced... opened nothing after the close box"
  xdotool key Escape; sleep 1
  wait_gone "Advanced Audience Settings" || fail "Escape left the advanced window open"

  # Audience Settings closed: Output Settings is active again, above the
  # main window.
  xdotool key Escape
  wait_gone "Audience Settings" || fail "Escape did not close Audience Settings"
  sleep 1
  case $(active) in *"Output Settings"*) ;; *) fail "closing Audience Settings activated \"$(active)\", not Output Settings";; esac
  above "Output Settings" "Zelvik Kestrin Plus" || fail "closing Audience Settings buried Output Settings"
  xdotool key Escape
  wait_gone "Output Settings" || fail "Escape did not close Output Settings"

  # A close while the job encodes: the question stays above the main
  # window, which takes no click meanwhile, and OK ends the host.
  click_in "$main" 120 96
  click_in "$main" 68 387                        # Encode
  sleep 2
  click_in "$main" 793 13                        # the close box
  wait_window "Job Still Encoding" || fail "no question while a job encodes"
  click_in "$main" 738 83                        # New
  [ "$(field "$(windows | head -1)" 2)" = "Job Still Encoding" ] || fail "a click on the main window covered the question"
  [ "$(field "$(window "Zelvik Kestrin Plus")" 4)" = 0 ] || fail "the main window took input while the question waited"
  import -window root "$build/desktop-question.png"
  xdotool key shift+Tab Return                   # OK
  # The close warning is owned by the main window, which has the same title.
  asked=""
  for _ in $(seq 20); do
    kill -0 "$demo_pid" 2>/dev/null || break
    asked=$(windows | awk -F"|" "\$2 == \"Zelvik Kestrin Plus\" && \$3 != \"\"" | head -1)
    [ -z "$asked" ] || break
    sleep 0.5
  done
  [ -z "$asked" ] || fail "OK on the question asked to save the job that was only encoded"
  host_ended || fail "the host did not end with exit code 0 after OK ($host_code)"
  wineserver -k' "$common" "$ostrel_build" "$work" || ended=$?

# A failure ends the display with exit code 1: its reason is in the file.
if [ -f "$work/failure.txt" ]; then cat "$work/failure.txt"; exit 1; fi
[ "${ended:-0}" = 0 ] || { echo "desktop session: its display ended with exit code $ended"; exit 1; }
echo "desktop session: tool windows stay above the main window, dialogs give the activation back and take keys at once, the advanced window comes back, and the close question stays on top and ends the host"
