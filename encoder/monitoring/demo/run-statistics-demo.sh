#!/usr/bin/env bash
# Opens layouts/kestrin.xml in the host with the demo product on a
# virtual display: the statistics window follows the product's one job of
# two audiences. Before encoding it shows what the audiences are set to; the
# product starts encoding after a few seconds (ten one-second steps of the
# SDK stand-in), while which the figures change every second; afterwards the
# title reads "Summary Statistics - Demo job" and the "Save summary" button,
# clicked with the mouse, opens the save dialog, where a file name is typed.
# The saved summary is checked against its format. Screenshots in
# build/stag-statistics-{1,2,3,4}.png (configuration, encoding twice,
# summary) and the summary in build/stag-statistics.txt.
# Usage: run-statistics-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-23}"
cp "$ostrel_top/encoder/monitoring/demo/kshost-statistics.cfg" "$stage/bin/kshost-statistics.cfg"
summary="$ostrel_build/stag-statistics.txt"
rm -f "$summary" "$ostrel_build"/stag-statistics-*.png "$stage/kestrin.pref"

on_display "$display" bash -c '
  source "$0"; build=$1; summary=$2
  start_demo_host "layouts\\kestrin.xml" "Configuration Statistics" kshost-statistics.cfg -encodeafter 6000
  import -window root "$build/stag-statistics-1.png"
  # Encoding: a screenshot, then more until the figures have changed (a
  # busy machine takes longer for one than a step of the run lasts).
  wait_for_window "Encoding Statistics" || true
  sleep 2.5
  import -window root "$build/stag-statistics-2.png"
  for _ in $(seq 20); do
    sleep 0.5
    import -window root "$build/stag-statistics-3.png"
    cmp -s "$build/stag-statistics-2.png" "$build/stag-statistics-3.png" || break
  done
  wait_for_window "Summary Statistics" 60 || true
  sleep 1
  window=$(xdotool search --onlyvisible --name "Summary Statistics" | head -1)
  # A click on the second row selects it; then "Save summary".
  xdotool mousemove --window "$window" 60 57 click 1
  sleep 0.5
  import -window root "$build/stag-statistics-4.png"
  xdotool mousemove --window "$window" 465 192 click 1
  wait_for_window "Save Summary As" || true
  sleep 1
  xdotool type --delay 40 "Z:${summary//\//\\}"
  xdotool key Return
  await_file "$summary"
  sleep 0.5
  close_demo_splash
  wineserver -k' "$common" "$ostrel_build" "$summary"

check_faults "statistics demo"
fail() { echo "statistics demo: $*"; exit 1; }
[ -s "$summary" ] || fail "no summary was saved"
cmp -s "$ostrel_build/stag-statistics-2.png" "$ostrel_build/stag-statistics-3.png" &&
  fail "the figures did not change while encoding"
head -c 200 "$summary" | grep -q $'^Summary Statistics - Demo job:\r$' || fail "the summary does not start with its title"
grep -q $'^     Total  | Audio   | Video  | Avg  | Min               | Avg | Min               | Pre- |Audience Name\r$' "$summary" ||
  fail "the summary lacks its first header line"
[ "$(grep -c $'^ ad: .*|Broadband\r$' "$summary")" = 1 ] || fail "no row for Broadband"
[ "$(grep -c $'^ ad: .*|Dial-up\r$' "$summary")" = 1 ] || fail "no row for Dial-up"
grep -qE $'^Total Bitrate = [0-9]+kbps\r$' "$summary" || fail "the summary lacks its total"
cat "$summary"
echo "statistics demo: the window followed the job and the summary was saved;" \
  "screenshots in $ostrel_build/stag-statistics-{1,2,3,4}.png"
