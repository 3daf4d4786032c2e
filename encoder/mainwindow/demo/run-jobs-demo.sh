#!/usr/bin/env bash
# The encoder with three jobs that kvjob writes, one run of the host each,
# opened with -JOBFILE on a virtual display and ended with File > Exit:
#   - a 640x480 video file, encoded in two passes: the input preview reads
#     the picture's size, the output preview "Analyzing (1st pass)" during the
#     first pass, then the audience shows, and the run ends "Done";
#   - an audio file: the input preview reads "Audio-only input";
#   - a job with a variable-rate audience and a legacy push server: the
#     status pane shows the incompatibility, the job stays "Not Ready" (Encode
#     writes nothing), and its output file is named ".kvvb".
# Checks the output files and titles and leaves screenshots in
# build/jobs-{video,analyzing,second-pass,done,audio,vbr}.png.
# Usage: run-jobs-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-25}"
begin_encoder_demo jobs
# A video and an audio input, the jobs and the default job.
demo_media clip.avi 10000 video/x-qv-tavivideo,40,1400,25,TV10:640x480 audio/x-qv-taviaudio,100,600,1,tvau:0
demo_media voice.wav 10000 audio/x-qv-taviaudio,100,600,1,tvau:0
demo_job interview.ctjf clip.avi interview.kv --two-pass
demo_job radio.ctjf voice.wav radio.kv --audience Radio --bitrate 64
demo_job broadcast.ctjf clip.avi broadcast.kv --vbr --server legacy=127.0.0.1
demo_default_jobs

on_display "$display" bash -c '
  source "$0"; build=$1; work=$2
  cd "$work"
  menu=19
  # Starts the encoder on a job file and clicks the job'"'"'s row once the
  # main window shows; $main is the main window.
  open_job() {
    start_encoder "$1"
    wait_for_main_window 120
    # Where the 800x600 window of the layout lies in its X window, under
    # its menu bar: Wine may draw a frame around it.
    eval "$(xdotool getwindowgeometry --shell "$main")"
    dx=$(((WIDTH - 800) / 2)); dy=$((HEIGHT - 600 - menu - dx))
    click "$((120 + dx))" "$((menu + 57 + dy))"
    # Selecting a video job waits up to 1.5 s for the still of the crop window.
    sleep 3.5
    xdotool getwindowname "$main" > "$work/title-$1.txt"
  }
  click() { xdotool mousemove --window "$main" "$1" "$2" click 1; }
  encode() { click "$((60 + dx))" "$((menu + 345 + dy))"; }
  shot() { import -window root "$build/jobs-$1.png"; }

  # Two passes of five one-second steps each.
  open_job interview.ctjf
  shot video
  encode
  sleep 2
  shot analyzing
  sleep 5
  shot second-pass
  await_file "$work/interview.kv"
  sleep 3
  shot done
  exit_encoder

  open_job radio.ctjf
  shot audio
  exit_encoder

  open_job broadcast.ctjf
  encode
  sleep 4
  shot vbr
  exit_encoder
  wineserver -k' "$common" "$ostrel_build" "$work"

check_faults "jobs demo"
fail() { echo "jobs demo: $*"; exit 1; }
for job in interview radio broadcast; do
  title=$(cat "$work/title-$job.ctjf.txt" 2>/dev/null || true)
  [ "$title" = "Zelvik Kestrin Plus - $job" ] || fail "the $job job's title reads '$title'"
done
[ -s "$work/interview.kv" ] || fail "the two-pass run wrote no output file"
[ ! -e "$work/broadcast.kvvb" ] && [ ! -e "$work/broadcast.kv" ] || fail "the job that is not ready was encoded"
echo "jobs demo: two-pass run wrote $work/interview.kv; screenshots in $ostrel_build/jobs-*.png"
