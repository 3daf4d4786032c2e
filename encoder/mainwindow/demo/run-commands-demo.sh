#!/usr/bin/env bash
# The main window's commands on a virtual display, with real keys and mouse:
# File > New Job, a media file's path typed into the input field, then an
# encode of the job file's job and a close of the window while it runs:
# "Job Still Encoding" is answered OK, the close warning for the changed new
# job is cancelled, and the encode goes on to its end. Screenshots in
# build/commands-{ready,newjob,typed,encoding,stillencoding,closewarn,goeson}.png.
# Usage: run-commands-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-25}"
begin_encoder_demo commands
demo_media clip.avi 20000
cp "$work/clip.avi" "$work/second.avi"
demo_job news.ctjf clip.avi news-out.kv
demo_default_jobs

xvfb-run -n "$display" -s "-screen 0 1280x1024x24" bash -c '
  source "$0"; build=$1; work=$2
  cd "$work"
  start_encoder news.ctjf
  wait_for_main_window 80
  import -window root "$build/commands-ready.png"
  menu=20
  # File > New Job with the keys.
  xdotool key --window "$main" alt+f
  sleep 0.7
  xdotool key n
  sleep 2
  import -window root "$build/commands-newjob.png"
  # The new job'"'"'s input: a media file typed into the field.
  xdotool mousemove --window "$main" 200 $((menu + 221)) click 1
  sleep 0.5
  xdotool type --delay 30 "$(wine_path "$work/second.avi")"
  sleep 3
  import -window root "$build/commands-typed.png"
  # The first job encodes; the window is closed meanwhile.
  xdotool mousemove --window "$main" 120 $((menu + 57)) click 1
  sleep 1
  xdotool mousemove --window "$main" 60 $((menu + 345)) click 1
  sleep 2
  import -window root "$build/commands-encoding.png"
  xdotool key --window "$main" alt+F4
  wait_for_window "Job Still Encoding" 20 || true
  sleep 1
  import -window root "$build/commands-stillencoding.png"
  box=$(xdotool search --onlyvisible --name "Job Still Encoding" | tail -1)
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key shift+Tab Return
  sleep 2
  import -window root "$build/commands-closewarn.png"
  warn=$(xdotool search --onlyvisible --name "Zelvik Kestrin Plus" | tail -1)
  xdotool windowactivate --sync "$warn" 2>/dev/null || true
  eval "$(xdotool getwindowgeometry --shell "$warn")"
  echo "warning at $X,$Y ${WIDTH}x$HEIGHT" > "$work/warning.txt"
  # Cancel: the right-hand button of the single-job warning.
  xdotool mousemove --window "$warn" 290 93 click 1
  for _ in $(seq 40); do [ -s "$work/news-out.kv" ] && break; sleep 0.5; done
  sleep 8
  import -window root "$build/commands-goeson.png"
  stop_demo_host
  wineserver -k' "$common" "$ostrel_build" "$work"
