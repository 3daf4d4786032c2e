#!/usr/bin/env bash
# A whole session of the encoder, as a user has it, with the real mouse and
# keyboard: the host starts in an empty folder with no job file; New; the
# input (a clip of kvgen) chosen through the file dialog, which adds its
# output; Job > Output Settings (at the place kept in the preferences): a
# template audience added to the job, its row selected with one click;
# Encode, until its output is written; the main window moved, then closed
# with Alt+F4: the close question comes (the job was never saved), over the
# main window, which takes no click meanwhile (New makes no job); Escape
# answers it as Cancel; Alt+F4 again, Save, a name typed in the save dialog.
# The host must end by itself with exit code 0; the output and the job file must exist, and the job file must hold
# the input, the output and the audience, and open again in the host where
# the main window was left. There Audience Settings (Output Settings, the
# job's audience, Edit...) and Audience Templates (Tools) are opened and
# cancelled, which keeps both windows hidden for their next use; with
# Statistics shown, Tab and Shift+Tab 45 times each in the main window must
# leave the keys with it; File > Exit must still end the host with exit code
# 0. A host that never ends meets the test's time limit: how soon it ends is
# the machine's to decide, not the host's.
# Screenshots build/session-*.png.
# Usage: run-encode-session.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-51}"
begin_encoder_demo session
rm -f "$ostrel_build"/session-*.png
demo_media clip.avi 3000

on_display "$display" bash -c '
  source "$0"; build=$1; work=$2; stage=$3
  cd "$work"
  shot() { import -window root "$build/session-$1.png"; }
  note() { echo "$*" >> "$work/faults.txt"; }
  alive() { kill -0 "$demo_pid" 2>/dev/null; }
  # A point of the main window'"'"'s client area (menu bar included).
  click() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep 1; }
  # The newest visible window of that title and width.
  window_of_width() {
    local w
    for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
      [ "$(xdotool getwindowgeometry "$w" | sed -n "s/.*Geometry: \([0-9]*\)x.*/\1/p")" = "$2" ] && echo "$w"
    done | tail -1
  }
  wait_for_width() {
    for _ in $(seq 60); do
      found=$(window_of_width "$1" "$2"); [ -n "$found" ] && return 0
      sleep 0.5
    done
    return 1
  }
  # The host ends by itself, with exit code 0; "$1" names the host in the
  # notes.
  host_ends() { host_ended || note "$1 ended with exit code $host_code"; }
  # The window titled "$1" that the last step opened, photographed and
  # closed with its Cancel button at client point "$2" "$3".
  cancel_window() {
    local shown
    wait_for_window "$1" 40 || { note "no $1 window"; return; }
    sleep 1
    shot "$(echo "$1" | tr "A-Z " "a-z-")"
    shown=$(xdotool search --onlyvisible --name "$1" | tail -1)
    xdotool mousemove --window "$shown" "$2" "$3" click 1
    wait_for_window_gone "$1" 40 || note "Cancel left $1 open"
  }
  # "x y width height" of a window'"'"'s client area on the screen.
  place_of() {
    xdotool getwindowgeometry --shell "$1" | tr "\n" " " |
      sed -E "s/.*X=([0-9-]+) Y=([0-9-]+) WIDTH=([0-9]+) HEIGHT=([0-9]+).*/\1 \2 \3 \4/"
  }

  wine "$stage/bin/kshost.exe" -hostconfig "$(wine_path "$ostrel_top/layouts/kestrin.cfg")" \
    -x "$(wine_path "$ostrel_top/layouts/kestrin.xml")" &
  demo_pid=$!
  wait_for_main_window 120
  click 734 60                                   # New
  click 425 240                                  # Browse...
  wait_for_window "Select Input File" 40 || note "Browse... opened no dialog \"Select Input File\""
  sleep 1
  xdotool type --delay 30 "$(wine_path "$work/clip.avi")"
  xdotool key Return
  wait_for_window_gone "Select Input File" 40 || note "the dialog \"Select Input File\" stayed"
  sleep 1
  shot input
  xdotool key alt+j t                            # Job > Output Settings
  wait_for_window "Output Settings" 40 || note "no Output Settings window"
  sleep 4
  out=$(xdotool search --onlyvisible --name "Output Settings" | tail -1)
  # Its kept place (100, 100) is its frame'"'"'s top left.
  read -r ox oy _ < <(place_of "$out")
  [ "$ox" -ge 100 ] && [ "$ox" -le 110 ] && [ "$oy" -ge 100 ] && [ "$oy" -le 130 ] ||
    note "Output Settings opened at $ox,$oy, not at its kept place 100,100"
  # The first template ("Dial-up"), which the window selected: one click
  # leaves it selected.
  xdotool mousemove --window "$out" 330 265; sleep 0.7; xdotool click 1; sleep 1.5
  xdotool mousemove --window "$out" 340 407 click 1; sleep 1.5
  shot audience
  xdotool mousemove --window "$out" 506 477 click 1; sleep 1.5   # Close
  click 64 364                                   # Encode
  await_file "$work/clip.kv"
  sleep 3
  shot done
  xdotool windowmove "$main" 160 110; sleep 1
  click 700 560                                  # the keys to the main window
  xdotool key alt+F4
  if wait_for_width "Zelvik Kestrin Plus" 420; then
    shot question
    read -r qx qy qw qh < <(place_of "$found")
    [ "$qx" -ge 160 ] && [ "$((qx + qw))" -le 960 ] && [ "$qy" -ge 110 ] && [ "$((qy + qh))" -le 710 ] ||
      note "the close question stands at $qx,$qy, not over the main window"
    # Modal: New in the main window does nothing; Escape is Cancel.
    click 734 60
    xdotool key Escape
    for _ in $(seq 40); do [ -z "$(window_of_width "Zelvik Kestrin Plus" 420)" ] && break; sleep 0.5; done
    [ -z "$(window_of_width "Zelvik Kestrin Plus" 420)" ] || note "Escape left the close question open"
    alive || note "Escape at the close question ended the host"
    click 700 560
    xdotool key alt+F4
    # Still one job: the question for several jobs is wider.
    wait_for_width "Zelvik Kestrin Plus" 420 || note "no close question for one job after Escape"
    xdotool mousemove --window "$found" 128 93 click 1             # Save
    wait_for_window "Save As" 40 || note "no save dialog"
    sleep 1
    xdotool type --delay 30 "$(wine_path "$work/news.ctjf")"
    xdotool key Return
    host_ends "the host"
  else
    note "no close question"
    shot no-question
    kill "$demo_pid"
    wait "$demo_pid" || true
  fi

  # The saved job opens again where the main window was left; an unchanged
  # job asks nothing at exit.
  if [ -s "$work/news.ctjf" ]; then
    start_encoder news.ctjf
    wait_for_main_window 120
    sleep 2
    shot reopened
    read -r mx my _ < <(place_of "$main")
    [ "$mx $my" = "160 110" ] || note "the main window opened again at $mx,$my, not at 160,110 where it was left"
    # Audience Settings and Audience Templates, each cancelled: hidden, kept.
    click 150 74                                 # the job'"'"'s row
    xdotool key alt+j t                          # Job > Output Settings
    wait_for_window "Output Settings" 40 || note "no Output Settings window in the reopened host"
    sleep 2
    out=$(xdotool search --onlyvisible --name "Output Settings" | tail -1)
    xdotool mousemove --window "$out" 60 265 click 1; sleep 0.7     # the job'"'"'s audience
    xdotool mousemove --window "$out" 54 407 click 1               # Edit...
    cancel_window "Audience Settings" 334 397
    xdotool mousemove --window "$out" 506 477 click 1; sleep 1.5   # Close
    # Statistics shown, then the main window clicked: Tab and Shift+Tab go
    # round the main window only, never into Statistics, whose menus would
    # not take the next Alt+letter.
    click 700 560
    xdotool key alt+v s                          # View > Statistics
    wait_for_window "Statistics" 20 || note "Alt+V, S showed no Statistics window"
    # Below Remove: a part of the main window that Statistics does not cover.
    click 735 188
    xdotool key --delay 60 $(printf "Tab %.0s" $(seq 45)) $(printf "shift+Tab %.0s" $(seq 45))
    sleep 1
    shot tabbed
    xdotool key alt+t a                          # Tools > Audience Templates
    cancel_window "Audience Templates" 552 429
    # File > Exit by keys, Statistics still shown.
    click 735 188
    xdotool key alt+f; sleep 0.5; xdotool key x
    host_ends "the reopened job'"'"'s host"
  fi
  wineserver -k' "$common" "$ostrel_build" "$work" "$stage"

fail() { echo "encode session: $*"; exit 1; }
[ ! -s "$work/faults.txt" ] || fail "$(paste -sd ';' "$work/faults.txt")"
[ -s "$work/clip.kv" ] || fail "no output clip.kv"
[ -s "$work/news.ctjf" ] || fail "no job file news.ctjf"
for value in "$(wine_path "$work/clip.avi")" "$(wine_path "$work/clip.kv")"; do
  grep -qF "value=\"$value\"" "$work/news.ctjf" || fail "the job file lacks $value"
done
grep -qF 'value="Dial-up"' "$work/news.ctjf" || fail "the job file lacks the audience Dial-up"
echo "encode session: encoded $work/clip.kv, saved $work/news.ctjf; screenshots in $ostrel_build/session-*.png"
