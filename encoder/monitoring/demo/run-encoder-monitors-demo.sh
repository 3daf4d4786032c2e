#!/usr/bin/env bash
# The audio meters, the previews, the audio gain window and the video
# filters window in the encoder itself: the host runs the job engine's
# product with layouts/kestrin.xml and a job of kvgen's clip (kvjob), opened
# with -JOBFILE. kvgen writes one audio channel, so the meters read "M" and
# both bars of a group show it. Selecting the job shows a still of its input
# in the input preview ("pre"), which must hold while the job waits, as must
# the output preview ("post"); encoding it runs the previews and the meters:
# each preview's video window and each of the four meter bars, cut from
# screenshots taken while it runs, must change (the lights and labels around
# the bars change too, and are left out), and one that has not changed by the
# time another has changed 20 times fails the demo. View, "Show Audio Gain
# Control" opens the gain window, whose slider is dragged (kvjob gives the input the
# encoder's gain entry, without which the slider is disabled) while the run
# goes on, and the gain must reach the job. Stop ends the run; then
# View, "Show Video Filters" opens the video filters window over
# the selected job, where cropping is switched on, a rectangle drawn on its
# cropping preview and a width typed. The job saved with File, Save Job must
# hold the dragged gain and the cropping prefilter with the typed width.
# Menus are opened with the mouse: Alt and a letter would also reach the
# main window's buttons of that mnemonic. Screenshots in
# build/monitors-*.png.
# Usage: run-encoder-monitors-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-24}"
begin_encoder_demo monitors
demo_news_job 60000
# One pass of five one-minute steps: however slowly a loaded machine takes
# the screenshots, the run goes on until the demo has seen the previews and
# meters move, and stops it.
demo_job_steps news.ctjf 60000 || { echo "encoder monitors demo: the job file names no step"; exit 1; }
demo_default_jobs

on_display "$display" bash -c '
  source "$0"; build=$1; work=$2
  cd "$work"
  shot() { import -window root "$build/monitors-$1.png"; }
  # Areas of the main window: left, top, width and height in the coordinates
  # of layouts/kestrin.xml, whose origin lies 19 pixels (the menu bar under
  # Wine) below the top Y of the client area. The video windows of the two
  # previews; the four meter bars, each 10x46 at 14, 11 (left) and 60, 11
  # (right) of its group, the group "In" at 588, 326 and "Out" at 704, 326:
  # the clip and signal lights and the labels of the groups, which change
  # while encoding too, lie outside. The Stop button, disabled while no job
  # runs.
  menu=19
  declare -A area=([pre]="490 194 144 108" [post]="644 194 144 108"
    [in-left]="602 337 10 46" [in-right]="648 337 10 46"
    [out-left]="718 337 10 46" [out-right]="764 337 10 46" [stop]="145 335 80 20")
  monitors=(pre post in-left in-right out-left out-right)
  # cut suffix area...: one screenshot, each area cut from it into
  # <area>-<suffix>.png, stripped of the dates ImageMagick writes, so that
  # equal pixels make equal files.
  cut() {
    local suffix=$1 key left top width height
    shift
    import -window root "$work/screen.png"
    for key in "$@"; do
      read -r left top width height <<<"${area[$key]}"
      convert "$work/screen.png" -crop "${width}x${height}+$((X + left))+$((Y + menu + top))" +repage -strip \
        "$work/$key-$suffix.png"
    done
  }
  # Opens a menu of the menu bar at x and chooses its item at y.
  choose() {
    xdotool mousemove --window "$main" "$1" 9 click 1
    sleep 0.7
    xdotool mousemove --window "$main" "$1" "$2" click 1
  }
  start_encoder news.ctjf
  wait_for_main_window 80
  eval "$(xdotool getwindowgeometry --shell "$main")"
  # The job row: its input preview shows a still.
  xdotool mousemove --window "$main" 120 $((menu + 57)) click 1
  sleep 3
  shot selected
  cut idle stop
  cut 1 pre post
  sleep 1
  cut 2 pre post
  # Encode. The previews and the meter bars are cut again and again, while
  # the run goes on, until each has changed once. How far the run has gone
  # is measured by their own changes, not by the clock: once one area has
  # changed 20 times, far longer than a live meter stands still (the signal
  # of the stand-in is silent for 12 of its ticks in 120), an area that has
  # not changed yet is dead, however fast or slowly the machine runs.
  xdotool mousemove --window "$main" 60 $((menu + 345)) click 1
  sleep 1
  shot encoding
  enough=20 n=0 most=0
  declare -A changes=()
  for key in "${monitors[@]}"; do changes[$key]=0; done
  all_changed() {
    for key in "${monitors[@]}"; do [ "${changes[$key]}" -gt 0 ] || return 1; done
  }
  cut e0 "${monitors[@]}"
  until all_changed || [ "$most" -ge "$enough" ]; do
    sleep 0.3
    n=$((n + 1))
    cut "e$n" "${monitors[@]}"
    for key in "${monitors[@]}"; do
      cmp -s "$work/$key-e$((n - 1)).png" "$work/$key-e$n.png" && continue
      changes[$key]=$((changes[$key] + 1))
      [ "${changes[$key]}" -le "$most" ] || most=${changes[$key]}
    done
  done
  for key in "${monitors[@]}"; do
    [ "${changes[$key]}" -gt 0 ] ||
      fault "the $key area ($work/$key-e*.png) did not change while encoding, where another changed $most times"
  done
  # View, "Show Audio Gain Control"; the slider dragged to the right.
  choose 139 115
  sleep 1.5
  gain=$(xdotool search --onlyvisible --name "^Audio Gain$" | head -1)
  if [ -n "$gain" ]; then
    eval "$(xdotool getwindowgeometry --shell "$gain")"
    xdotool mousemove $((X + 18)) $((Y + 51)) mousedown 1
    sleep 0.3
    xdotool mousemove $((X + 120)) $((Y + 51))
    sleep 0.3
    xdotool mouseup 1
    sleep 0.5
  fi
  shot gain
  # Cropping is edited on a job that does not run: Stop, then wait until
  # the Stop button looks as before the run (the job stays selected), then
  # View, "Show Video Filters".
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool mousemove --window "$main" 184 $((menu + 344)) click 1
  until cut now stop && cmp -s "$work/stop-idle.png" "$work/stop-now.png"; do sleep 0.5; done
  choose 139 134
  sleep 1.5
  filters=$(xdotool search --onlyvisible --name "^Video Filters" | head -1)
  if [ -n "$filters" ]; then
    eval "$(xdotool getwindowgeometry --shell "$filters")"
    shot filters
    # Cropping on, then a rectangle drawn on the cropping preview (its video
    # area lies at 12, 206 of the window).
    xdotool mousemove $((X + 20)) $((Y + 19)) click 1
    sleep 0.7
    xdotool mousemove $((X + 60)) $((Y + 240)) mousedown 1
    xdotool mousemove $((X + 160)) $((Y + 330))
    xdotool mousemove $((X + 260)) $((Y + 400)) mouseup 1
    sleep 1
    shot cropped
    # A width typed into its field.
    xdotool mousemove $((X + 112)) $((Y + 73)) click 1
    xdotool key End BackSpace BackSpace BackSpace BackSpace
    xdotool type --delay 50 "160"
    xdotool key Tab
    sleep 1
    shot typed
  fi
  # File, Save Job.
  choose 14 87
  sleep 2
  shot saved
  exit_encoder
  wineserver -k' "$common" "$ostrel_build" "$work"

check_faults "encoder monitors demo"
fail() { echo "encoder monitors demo: $*"; exit 1; }
cmp -s "$work/pre-1.png" "$work/pre-2.png" || fail "the input preview did not hold its still before the encode"
cmp -s "$work/post-1.png" "$work/post-2.png" || fail "the output preview did not hold before the encode"
[ -s "$work/news.ctjf" ] || fail "no job file"
# The gain's keys come before the prefilter's name in the saved object.
gain=$(tr -d ' \r\n' < "$work/news.ctjf" | grep -o '<object[^>]*>\(<property[^>]*/>\)*' |
  grep 'value="qm-prefilter-audiogain"' | sed -n 's/.*name="gain"type="Double"value="\([0-9.]*\)".*/\1/p')
[ -n "$gain" ] || fail "the saved job holds no gain prefilter"
awk -v gain="$gain" 'BEGIN { exit !(gain > 1) }' || fail "the saved job holds the gain $gain, not the one dragged"
grep -aq "qm-prefilter-inputcropping" "$work/news.ctjf" || fail "the saved job holds no cropping prefilter"
# The rectangle's keys follow the prefilter's name in the saved object.
sed -n '/qm-prefilter-inputcropping/,/<\/object>/p' "$work/news.ctjf" | tr -d ' \r\n' |
  grep -q 'name="width"type="UInt32"value="160"' || fail "the typed width did not reach the job"
echo "encoder monitors demo: the input still held, the previews and the meters moved while encoding, the gain" \
  "($gain dB) and the cropping reached the job;" \
  "screenshots in $ostrel_build/monitors-*.png"
