#!/usr/bin/env bash
# Opens layouts/equi-components.xml in the host on a virtual display and
# drives it with the real mouse and keyboard: masked fields typed into (a
# sixth character refused, a value above the range corrected on leaving),
# the input dialog with two files chosen, the output dialog ("clip" confirmed
# as clip.kv, an existing name asked about), and the role dialog ended by its
# OK button. The test plug-in records each outcome; the run checks the
# record and leaves a screenshot of each step in build/equi-*.png.
# Usage: run-components-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-23}"
log="$ostrel_build/equi-demo.log"
files="$ostrel_build/equi-demo-files"
rm -rf "$log" "$files" "$ostrel_build"/equi-*.png
mkdir -p "$files"
: > "$files/a.kv"; : > "$files/b.kv"; : > "$files/old.kv"
export EQUI_DEMO_LOG=$(wine_path "$log")
export EQUI_DEMO_FOLDER=$(wine_path "$files")
export EQUI_DEMO_LAYOUT=$(wine_path "$ostrel_top/layouts/equi-components.xml")
# The boxes are for the user here: shown, answered with the keyboard.
export OSTREL_UNATTENDED=0

on_display "$display" bash -c '
  set -u
  source "$0"; build=$1
  shot() { sleep 1; import -window root "$build/equi-$1.png"; }
  # The main window lies at the top left: at and press take points of its
  # client area.
  # Presses a button that opens the window named $3; after a dialog the
  # main window may take a click or two to become active again.
  open_with() {
    for _ in 1 2 3; do
      press "$1" "$2"
      wait_for_window "$3" 20 && return 0
    done
    echo "no window \"$3\"" >&2; return 1
  }
  # The file name box of a common file dialog (at the top left).
  name_box() { xdotool mousemove 375 326 click 1; sleep 0.3; }
  wine "$stage/bin/kshost.exe" -hostconfig "layouts\\equi-components.cfg" -x "layouts\\equi-components.xml" &
  demo_pid=$!
  expect_window "Components demo"; sleep 2
  # The palette opens centred over its window; it floats beside it here.
  xdotool search --onlyvisible --name "^Tools$" windowmove 420 60; sleep 0.5
  shot window
  # The time field: a sixth character is refused.
  press 200 29; xdotool type --delay 150 "12:345"; sleep 0.5
  # The percent field: 250 is above the range; leaving it with Tab says so.
  press 200 61; xdotool type --delay 150 "250"; xdotool key Tab
  expect_window "Invalid Value"; shot range
  xdotool key Return; sleep 1
  # Two input files at once.
  open_with 72 143 "Open"; sleep 1
  name_box
  xdotool type --delay 80 "\"a.kv\" \"b.kv\""; shot input
  xdotool key Return; wait_for_window_gone "^Open$"
  # An output file without extension, then an existing one.
  open_with 187 143 "[Ss]ave [Aa]s"; sleep 1
  name_box
  xdotool type --delay 80 "clip"; shot output
  xdotool key Return; wait_for_window_gone "[Ss]ave [Aa]s"
  open_with 187 143 "[Ss]ave [Aa]s"; sleep 1
  name_box
  xdotool type --delay 80 "old"; xdotool key Return
  sleep 1.5; shot replace
  xdotool key Return; sleep 1.5
  # The role dialog, ended by its OK button.
  open_with 302 143 "Role Dialog"; shot roles
  dialog=$(xdotool search --onlyvisible --name "Role Dialog" | head -1)
  if [ -n "$dialog" ]; then
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove $((X + 55)) $((Y + 43)) click 1; sleep 1.5
  fi
  close_demo_host "Components demo"
  wineserver -k' "$common" "$ostrel_build"

check_faults "components demo"
folder=$(wine_path "$files")
expected=$(cat <<END
text time "1"
text time "12"
text time "12:"
text time "12:3"
text time "12:34"
text time "12:34"
text time "12:34"
text percent "2"
text percent "25"
text percent "250"
text percent "100"
input 1 $folder\\a.kv $folder\\b.kv
output 1 $folder\\clip.kv
output 1 $folder\\old.kv
roles 0 1
END
)
if [ "$(tr -d '\r' < "$log")" != "$expected" ]; then
  echo "components demo: unexpected record" >&2
  diff <(echo "$expected") <(tr -d '\r' < "$log") >&2 || true
  exit 1
fi
echo "components demo: all steps recorded; screenshots in $ostrel_build/equi-*.png"
