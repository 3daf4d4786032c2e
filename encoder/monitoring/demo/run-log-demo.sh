#!/usr/bin/env bash
# Opens layouts/stag-log.xml in the host with the demo product on a virtual
# display: the demo product's ticker logs a message of each level every
# 300 ms, the shared log receiver takes them from the log system and the
# message grid shows them, following the newest row. A click on a row and
# Page Up with the real mouse and keyboard move the view back, where it stays
# while rows keep coming; End brings it back to the newest. The window is
# closed: the host must end, and the rows the receiver held then, saved to
# build/stag-log-messages.txt, must hold the default levels' messages (no
# diagnostic ones). Leaves build/stag-log-early.png, build/stag-log.png
# (following), build/stag-log-paged.png (paged back, a little later) and
# build/stag-log-end.png.
# Usage: run-log-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-23}"
stage_demo_config
# The default preferences: errors, warnings and informational messages shown.
messages="$ostrel_build/stag-log-messages.txt"
rm -f "$stage/kestrin.pref" "$stage/kestrin.pref.bak" "$ostrel_build/stag-log.png" "$ostrel_build"/stag-log-*.png \
  "$messages"
export KESTRIN_DEMO_MESSAGES=$(wine_path "$messages")

on_display "$display" bash -c '
  source "$0"; build=$1
  start_demo_host "layouts\\stag-log.xml" "Encoder Log"
  import -window root "$build/stag-log-early.png"
  sleep 6
  import -window root "$build/stag-log.png"
  xdotool mousemove 400 200 click 1
  xdotool key Prior
  sleep 2
  import -window root "$build/stag-log-paged.png"
  xdotool key End
  sleep 1
  import -window root "$build/stag-log-end.png"
  close_demo_host "Encoder Log"
  wineserver -k' "$common" "$ostrel_build"

check_faults "log demo"
fail() { echo "log demo: $*"; exit 1; }
[ -s "$messages" ] || fail "the receiver held no rows when the window closed"
for level in Informational Warning Error; do
  grep -q "^$level:" "$messages" || fail "no $level messages among the rows"
done
! grep -q "^Diagnostic:" "$messages" || fail "diagnostic messages are shown, which the default levels hide"
# Paged back while rows keep coming, the view differs from the one that
# followed them; an empty grid stays as it was.
cmp -s "$ostrel_build/stag-log.png" "$ostrel_build/stag-log-paged.png" && fail "the grid showed no rows"
echo "log demo: $(grep -c . "$messages") rows when the window closed, in $messages;" \
  "screenshots in $ostrel_build/stag-log{-early,,-paged,-end}.png"
