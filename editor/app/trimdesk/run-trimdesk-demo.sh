#!/usr/bin/env bash
# Opens a generated clip in the media editor on a Wine desktop and drives it
# with the real keyboard: Play and Stop, In and Out and a typed mark-out,
# Save with the cut question and its progress dialog, Save As, Append, Merge
# Events, Stream Info with Copy, Clip Info, About and Exit. Checks that
# playing moved the current time and Stop held it, and that the saved file is
# the cut; leaves screenshots in build/trimdesk-*.png.
# Usage: run-trimdesk-demo.sh [display number]
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/../../../scripts/env.sh"
cd "$ostrel_top"
if [ -z "${OSTREL_DEMO_BUILT:-}" ]; then
  bash scripts/setup
  bash scripts/build
fi
display="${1:-24}"
stage="$ostrel_build/x86_64-w64-mingw32/stage"
work="$ostrel_build/trimdesk-demo"
rm -rf "$work" "$ostrel_build"/trimdesk-*.png
mkdir -p "$work"
printf '2000\tfirst event\n6000\tsecond event\n' >"$work/events.txt"

xvfb-run -n "$display" -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  stage=$0 work=$1 shots=$2
  w() { printf "Z:%s" "${1//\//\\}"; }
  shot() { import -window root "$shots/trimdesk-$1.png"; }
  keys() { xdotool key --delay 150 "$@"; sleep 1; }
  type_text() { xdotool type --delay 40 "$1"; sleep 0.5; }
  # The current-time box of the centred main window, cut from the screen.
  time_box() { import -window root -crop 110x16+338+634 +repage "$work/time-$1.png"; }
  wineserver -p
  wineboot >/dev/null 2>&1 </dev/null
  # Large enough that writing the cut keeps the progress dialog up a while.
  wine "$stage/bin/kvgen.exe" "$(w "$work/clip.kv")" 240000 video/x-qv-tavivideo,40,12000,25,TV10:320x240 audio/x-qv-taviaudio,100,600,1,tvau:0 >/dev/null
  wine "$stage/bin/kvgen.exe" "$(w "$work/more.kv")" 10000 video/x-qv-tavivideo,40,1400,25,TV10:320x240 audio/x-qv-taviaudio,100,600,1,tvau:0 >/dev/null
  # The desktop window draws the frames; the editor windows live inside it.
  wine explorer /desktop=trimdesk,1200x900 "$stage/trimdesk/trimdesk.exe" "$(w "$work/clip.kv")" &
  editor=$!
  sleep 12
  shot open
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
  keys ctrl+s
  sleep 1
  shot question
  xdotool key Return
  for i in 1 2 3; do sleep 0.25; shot progress-$i; done
  sleep 6
  wine "$stage/bin/kvdump.exe" "$(w "$work/clip.kv")" >"$work/kvdump.txt" 2>&1 || true
  shot saved
  # Save As.
  keys alt+f a
  sleep 1
  type_text "$(w "$work/saved-as.kv")"
  keys Return
  sleep 4
  # Append another file: the editor works on a temporary file afterwards.
  keys alt+f f
  sleep 1
  type_text "$(w "$work/more.kv")"
  keys Return
  sleep 5
  shot appended
  # Merge events.
  keys alt+o e
  sleep 1
  type_text "$(w "$work/events.txt")"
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
  sleep 4
  status=0
  if kill -0 "$editor" 2>/dev/null; then echo "run-trimdesk-demo: the editor did not exit" >&2; status=1; fi
  wineserver -k
  exit $status' "$stage" "$work" "$ostrel_build"

same() { compare -metric AE "$work/time-$1.png" "$work/time-$2.png" null: 2>&1 || true; }
[ "$(same playing-1 playing-2)" != 0 ] || { echo "run-trimdesk-demo: the current time stood still while playing" >&2; exit 1; }
[ "$(same stopped-1 stopped-2)" = 0 ] || { echo "run-trimdesk-demo: the current time moved after Stop" >&2; exit 1; }
# The saved file is the cut: from about the position at Stop to 1:30.5.
duration=$(tr -d "\r" <"$work/kvdump.txt" | sed -n "s/^Duration: //p" | head -1)
echo "saved file's duration: ${duration:-none} ms"
[ -n "$duration" ] && [ "$duration" -lt 90500 ] && [ "$duration" -gt 60000 ] || { echo "run-trimdesk-demo: the saved file is not the cut" >&2; exit 1; }
ls "$ostrel_build"/trimdesk-*.png
