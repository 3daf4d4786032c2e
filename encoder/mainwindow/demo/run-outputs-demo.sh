#!/usr/bin/env bash
# The output settings window of the encoder on a virtual display: the host
# runs the job engine's product with layouts/kestrin.xml and a job of one
# 320x240 video input and one audience ("Broadband", 300 kbps), beside two
# audience templates in the user's template folder ("Modem" at 56 kbps and
# "Broadband"). A double click on the job's row opens "outputs". The demo
# selects "Broadband" (its name is the job's audience's: the warning shows and
# Add is off), adds "Modem" to the job and closes the window; it checks that
# the window is gone. Screenshots build/outputs-{open,warning,added,closed}.png.
# Usage: run-outputs-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-25}"
begin_encoder_demo outputs
rm -rf "$stage/audiences"
mkdir -p "$stage/audiences"
demo_media clip.avi 10000
demo_job news.ctjf clip.avi news-out.kv
wine "$stage/bin/kvjob.exe" "$(wine_path "$stage/audiences/Modem.ctad")" --template --audience Modem --bitrate 56
wine "$stage/bin/kvjob.exe" "$(wine_path "$stage/audiences/Broadband.ctad")" --template --audience Broadband
demo_default_jobs

xvfb-run -n "$display" -s "-screen 0 1280x1024x24" bash -c '
  source "$0"; build=$1; work=$2
  cd "$work"
  start_encoder news.ctjf
  wait_for_main_window
  # The job row (below the 20 pixels of the menu bar): its first view opens
  # the output window hidden. A new job from the tray'"'"'s context menu, then
  # the job again, shows it there; a double click on its row shows the window.
  xdotool mousemove --window "$main" 120 77 click 1
  sleep 1
  xdotool mousemove --window "$main" 300 170 click 3
  sleep 1
  xdotool key Down Return
  sleep 2
  xdotool mousemove --window "$main" 120 77 click 1
  sleep 1
  xdotool mousemove --window "$main" 120 77 click --repeat 2 --delay 80 1
  wait_for_window "Output Settings" 20 || true
  sleep 1.5
  out=$(xdotool search --onlyvisible --name "Output Settings" | tail -1)
  import -window root "$build/outputs-open.png"
  # "Broadband": already in the job, so the warning shows and Add is off.
  xdotool mousemove --window "$out" 330 283 click 1
  sleep 1
  import -window root "$build/outputs-warning.png"
  # "Modem", added to the job.
  xdotool mousemove --window "$out" 330 265 click 1
  sleep 0.5
  xdotool mousemove --window "$out" 340 407 click 1
  sleep 1
  import -window root "$build/outputs-added.png"
  xdotool mousemove --window "$out" 506 477 click 1
  sleep 1
  import -window root "$build/outputs-closed.png"
  xdotool search --onlyvisible --name "Output Settings" > "$work/open-after-close.txt" || true
  stop_demo_host
  wineserver -k' "$common" "$ostrel_build" "$work"

rm -rf "$stage/audiences"
fail=0
[ ! -s "$work/open-after-close.txt" ] || { echo "outputs demo: Close left the window open"; fail=1; }
[ "$fail" = 0 ] && echo "outputs demo: passed; screenshots in build/outputs-*.png"
exit "$fail"
