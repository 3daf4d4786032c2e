#!/usr/bin/env bash
# The audio meters, the audio gain window and the video filters window in
# the encoder itself: the host runs the job engine's product with
# layouts/kestrin.xml and a job of a media file with video and mono audio
# (kvgen, kvjob), opened with -JOBFILE. The demo selects the job and encodes
# it: the main window's input and output meters must move (screenshots a
# second apart differ in the meters' area) and read "M". View, "Show Audio
# Gain Control" opens the gain window, whose slider is dragged; the job,
# saved afterwards, must hold the gain prefilter. View, "Show Video Filters"
# opens the video filters window over the selected job; cropping is switched
# on and a rectangle drawn on its cropping preview, and the saved job must
# hold the cropping prefilter. Screenshots in build/monitors-*.png.
# Usage: run-encoder-monitors-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-24}"
begin_encoder_demo monitors
# A long clip, so that the run lasts while the demo watches it.
demo_media clip.avi 60000
demo_job news.ctjf clip.avi news-out.kv
demo_default_jobs

xvfb-run -n "$display" -s "-screen 0 1280x1024x24" bash -c '
  source "$0"; build=$1; work=$2
  cd "$work"
  shot() { import -window root "$build/monitors-$1.png"; }
  # The meters'"'"' area of the main window (layout coordinates below the
  # 20 pixels of the menu bar), cut from a screenshot.
  meters() { import -window root -crop 230x72+$((X + 560))+$((Y + 20 + 324)) "$work/meters-$1.png"; }
  start_encoder news.ctjf
  wait_for_main_window 80
  eval "$(xdotool getwindowgeometry --shell "$main")"
  menu=20
  # The job row, then Encode.
  xdotool mousemove --window "$main" 120 $((menu + 57)) click 1
  sleep 1
  shot selected
  xdotool mousemove --window "$main" 60 $((menu + 345)) click 1
  sleep 3
  shot encoding-1
  meters 1
  sleep 1
  shot encoding-2
  meters 2
  # View, "Show Audio Gain Control"; the slider dragged to the right.
  xdotool key --window "$main" alt+v g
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
  # Stop the run: a running job takes new gains only, and cropping is edited
  # on a job that does not run.
  xdotool mousemove --window "$main" 185 $((menu + 345)) click 1
  sleep 3
  xdotool mousemove --window "$main" 120 $((menu + 57)) click 1
  sleep 1
  xdotool key --window "$main" alt+v v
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
  fi
  # File, Save Job.
  xdotool key --window "$main" alt+f s
  sleep 2
  shot saved
  stop_demo_host
  wineserver -k' "$common" "$ostrel_build" "$work"

fail() { echo "encoder monitors demo: $*"; exit 1; }
cmp -s "$work/meters-1.png" "$work/meters-2.png" && fail "the meters did not move"
[ -s "$work/news.ctjf" ] || fail "no job file"
grep -aq "qm-prefilter-audiogain" "$work/news.ctjf" || fail "the saved job holds no gain prefilter"
grep -aq "qm-prefilter-inputcropping" "$work/news.ctjf" || fail "the saved job holds no cropping prefilter"
echo "encoder monitors demo: the meters moved, the gain and the cropping reached the job;" \
  "screenshots in $ostrel_build/monitors-*.png"
