#!/usr/bin/env bash
# Opens a generated clip in the media editor on a Wine desktop and drives it
# with the real keyboard: Play and Stop, In and Out and a typed mark-out,
# Save with the cut question and its progress dialog, Save As, Append, Merge
# Events, Stream Info with Copy, Clip Info, About and Exit. First the time
# line, with the real pointer: both grips dragged, a drag on the ruler, "+"
# twice, the scroll bar's arrows and thumb, "-" twice and the mark-in grip
# dragged past mark-out. Checks that the grip moved mark-in's time box and
# stopped at mark-out, that the ruler moved the current time, that zoom and
# scrolling changed the view, that playing moved the current time and Stop
# held it, and that the saved file is the cut; leaves screenshots in
# build/trimdesk-*.png.
# Usage: run-trimdesk-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")" && pwd)/../../../encoder/foundation/demo/demo-common.sh"
source "$common"
display="${1:-24}"
work="$ostrel_build/trimdesk-demo"
rm -rf "$work" "$ostrel_build"/trimdesk-*.png
mkdir -p "$work"
printf '2000\tfirst event\n6000\tsecond event\n' >"$work/events.txt"

on_display "$display" bash -c '
  set -euo pipefail
  source "$0"; work=$1 shots=$2
  shot() { import -window root "$shots/trimdesk-$1.png"; }
  keys() { xdotool key --delay 150 "$@"; sleep 1; }
  type_text() { xdotool type --delay 40 "$1"; sleep 0.5; }
  # The current-time box of the centred main window, cut from the screen.
  time_box() { import -window root -crop 110x16+338+634 +repage "$work/time-$1.png"; }
  mark_boxes() {
    import -window root -crop 110x16+551+634 +repage "$work/in-$1.png"
    import -window root -crop 110x16+747+634 +repage "$work/out-$1.png"
  }
  # The time line: its client area begins at 246, 528 on the screen, 709
  # pixels wide; times lie over its first 659 pixels at zoom 1.
  view() { import -window root -crop 720x70+240+522 +repage "$work/view-$1.png"; }
  # The time line as the screen shows it now has been painted: a screen
  # still black, or a window not yet drawn, is of one colour there.
  painted() { view "$1"; [ "$(convert "$work/view-$1.png" -format %k info:)" -gt 1 ]; }
  fail() { echo "run-trimdesk-demo: $1" >&2; shot failed; wineserver -k || true; exit 1; }
  drag() {
    xdotool mousemove "$1" "$2" sleep 0.3 mousedown 1 sleep 0.3 mousemove $((($1 + $3) / 2)) "$4" sleep 0.3 \
      mousemove "$3" "$4" sleep 0.3 mouseup 1
    sleep 0.8
  }
  click() { xdotool mousemove "$1" "$2" sleep 0.2 click 1; sleep 0.8; }
  # Held down for a second: the scroll bar repeats its step.
  hold() { xdotool mousemove "$1" "$2" sleep 0.2 mousedown 1 sleep 1 mouseup 1; sleep 0.8; }
  # Large enough that writing the cut keeps the progress dialog up a while.
  wine "$stage/bin/kvgen.exe" "$(wine_path "$work/clip.kv")" 240000 video/x-qv-tavivideo,40,12000,25,TV10:320x240 audio/x-qv-taviaudio,100,600,1,tvau:0 >/dev/null
  demo_media more.kv 10000
  # The desktop window draws the frames; the editor windows live inside it.
  wine explorer /desktop=trimdesk,1200x900 "$stage/trimdesk/trimdesk.exe" "$(wine_path "$work/clip.kv")" &
  editor=$!
  # The first screenshot and the views compared with it show the editor with
  # the clip open, however long a loaded machine takes to show it.
  expect_window "TaviMedia Editor - clip.kv" 120 || fail "the editor did not open the clip"
  for _ in $(seq 60); do painted open && break; sleep 0.5; done
  painted open || fail "the editor showed no time line"
  sleep 1
  shot open
  # The grips sit on the edges of the selection at mid height of the bar (y 535):
  # mark-out to about 3:02, then mark-in to about 0:54.6.
  view open
  mark_boxes start
  drag 904 535 746 535
  drag 247 535 396 535
  mark_boxes grip
  view grip
  shot grip
  # The ruler (y 553): the position line follows, the video seeks at release.
  time_box ruler-1
  drag 346 553 546 553
  time_box ruler-2
  view ruler
  shot ruler
  # "+" twice; the zoomed selection.
  click 259 611
  click 259 611
  view zoomed
  shot zoomed
  # The scroll bar (y 574): the right arrow held, the thumb dragged, the left
  # arrow clicked.
  hold 651 574
  view arrow
  drag 346 574 446 574
  view thumb
  shot scrolled
  click 256 574
  # "-" twice, then mark-in dragged past mark-out stops there.
  click 291 611
  click 291 611
  drag 396 535 896 535
  mark_boxes past
  view past
  shot past
  # A press at the start of the ruler brings the position back for playing.
  click 247 553
  keys alt+p
  sleep 1.5
  time_box playing-1
  sleep 1.5
  time_box playing-2
  shot playing
  keys alt+s
  time_box stopped-1
  sleep 1.5
  time_box stopped-2
  keys alt+i
  # Out at the position, then a mark-out typed into its box, committed by Tab.
  keys alt+u Tab Home shift+End
  type_text "1:30.5"
  keys Tab
  shot marks
  # Save cuts to the selection after the question; the progress shows.
  # The cut is written beside the clip and moved over it at the end: its
  # new file, however long a loaded machine takes to write it, is the
  # save done.
  clip_file=$(stat -c %i "$work/clip.kv")
  keys ctrl+s
  sleep 1
  shot question
  xdotool key Return
  for i in 1 2 3; do sleep 0.25; shot progress-$i; done
  while [ "$(stat -c %i "$work/clip.kv" 2>/dev/null)" = "$clip_file" ]; do sleep 0.25; done
  sleep 2
  wine "$stage/bin/kvdump.exe" "$(wine_path "$work/clip.kv")" >"$work/kvdump.txt" 2>&1 || true
  shot saved
  # Save As.
  keys alt+f a
  sleep 1
  type_text "$(wine_path "$work/saved-as.kv")"
  keys Return
  sleep 4
  # Append another file: the editor works on a temporary file afterwards.
  keys alt+f f
  sleep 1
  type_text "$(wine_path "$work/more.kv")"
  keys Return
  sleep 5
  shot appended
  # Merge events.
  keys alt+o e
  sleep 1
  type_text "$(wine_path "$work/events.txt")"
  keys Return
  sleep 5
  # Stream information, copied to the clipboard.
  keys alt+o s
  sleep 2
  keys alt+y
  shot stream-info
  keys alt+c
  # Clip information: a new title.
  keys alt+o c
  sleep 1
  type_text "Demo title"
  shot clip-info
  keys Return
  sleep 1
  shot after-clip-info
  # About, then Exit without saving the temporary document.
  keys alt+h a
  sleep 2
  shot about
  keys Return
  keys alt+f x
  sleep 1
  shot exit-question
  keys n
  # The desktop'"'"'s process ends with the editor, whose exit code it does
  # not pass on.
  wait "$editor" || true
  wineserver -k' "$common" "$work" "$ostrel_build"

differing() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
same() { differing "time-$1" "time-$2"; }
[ "$(differing in-start in-grip)" != 0 ] || { echo "run-trimdesk-demo: the grip did not move mark-in" >&2; exit 1; }
[ "$(differing in-past out-past)" = 0 ] || { echo "run-trimdesk-demo: mark-in did not stop at mark-out" >&2; exit 1; }
[ "$(same ruler-1 ruler-2)" != 0 ] || { echo "run-trimdesk-demo: the ruler did not move the current time" >&2; exit 1; }
for step in "ruler zoomed" "zoomed arrow" "arrow thumb"; do
  set -- $step
  [ "$(differing "view-$1" "view-$2")" != 0 ] || { echo "run-trimdesk-demo: the view did not change from $1 to $2" >&2; exit 1; }
done
[ "$(same playing-1 playing-2)" != 0 ] || { echo "run-trimdesk-demo: the current time stood still while playing" >&2; exit 1; }
[ "$(same stopped-1 stopped-2)" = 0 ] || { echo "run-trimdesk-demo: the current time moved after Stop" >&2; exit 1; }
# The saved file is the cut: from about the position at Stop to 1:30.5.
duration=$(tr -d "\r" <"$work/kvdump.txt" | sed -n "s/^Duration: //p" | head -1)
echo "saved file's duration: ${duration:-none} ms"
[ -n "$duration" ] && [ "$duration" -lt 90500 ] && [ "$duration" -gt 60000 ] || { echo "run-trimdesk-demo: the saved file is not the cut" >&2; exit 1; }
ls "$ostrel_build"/trimdesk-*.png
