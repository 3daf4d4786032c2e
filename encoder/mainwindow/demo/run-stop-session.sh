#!/usr/bin/env bash
# A session of the encoder with two jobs in its queue, with the real mouse
# and keyboard: the first job (a 20-second clip) opened with -JOBFILE, the
# second (a 2-second clip) through File > Open Job's dialog; both encoded one
# after the other, the first stopped while its file is open: it must leave
# no output, and the second must still encode, at once.
# Then File > Exit ends the host with exit code 0 (both jobs were opened
# from files and not changed: no question). Screenshots build/stop-*.png.
# Usage: run-stop-session.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-52}"
begin_encoder_demo stop
rm -f "$ostrel_build"/stop-*.png
demo_media long.avi 20000
demo_media short.avi 2000
# One pass of five one-minute steps, during which its file is open: however
# slowly a loaded machine takes the clicks before the stop, the run cannot
# have ended and written it; and had the stop not ended the run, the second
# job would wait more than five minutes for it.
demo_job long.ctjf long.avi long.kv
demo_job_steps long.ctjf 60000 || { echo "stop session: the job file names no step"; exit 1; }
demo_job short.ctjf short.avi short.kv
demo_default_jobs

on_display "$display" bash -c '
  source "$0"; build=$1; work=$2; stage=$3
  cd "$work"
  shot() { import -window root "$build/stop-$1.png"; }
  note() { echo "$*" >> "$work/faults.txt"; }
  click() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep 1; }
  row() { click 120 $((73 + 18 * $1)); }

  start_encoder long.ctjf
  wait_for_main_window 120
  click 734 92                                   # Open...
  wait_for_window "Open" 40 || note "no dialog \"Open\" for the second job"
  sleep 1
  xdotool type --delay 30 "$(wine_path "$work/short.ctjf")"
  xdotool key Return
  wait_for_window_gone "Open" 40 || note "the dialog \"Open\" stayed"
  sleep 1
  row 0; click 64 364                            # the long job: Encode
  row 1; click 64 364                            # the short one, queued
  sleep 3
  shot queued
  [ -e "$work/long.kv" ] && note "the first job wrote its output before its run could have ended"
  row 0; click 184 364                           # the long job: Stop
  stopped=$(date +%s)
  # The second job follows at once: a first job left running would hold it
  # for minutes, well past this wait.
  for _ in $(seq 240); do [ -s "$work/short.kv" ] && break; sleep 0.5; done
  echo $(( $(date +%s) - stopped )) > "$work/second.txt"
  sleep 3
  shot done
  [ -s "$work/short.kv" ] || note "the second job wrote no output in the 2 minutes after the stop"
  # Stopped, the first job leaves no output (it had none before).
  [ -e "$work/long.kv" ] && note "the first job, stopped, still wrote its output"
  click 13 10; sleep 0.5; xdotool key x          # File > Exit
  host_ended || note "the host ended with exit code $host_code"
  wineserver -k' "$common" "$ostrel_build" "$work" "$stage"

fail() { echo "stop session: $*"; exit 1; }
[ ! -s "$work/faults.txt" ] || fail "$(paste -sd ';' "$work/faults.txt")"
echo "stop session: the second job encoded $work/short.kv $(cat "$work/second.txt") s after the first was stopped; screenshots in $ostrel_build/stop-*.png"
