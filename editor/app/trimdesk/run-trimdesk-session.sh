#!/usr/bin/env bash
# A whole session of the media editor on a generated clip, driven with the
# real keyboard and pointer, ended with the title bar's close box:
#   save:   type a title, Save (Ctrl+S): the file keeps every packet;
#   cut:    on a clip of two video streams (the second with a keyframe
#           every 2 s) and audio with a keyframe every 400 ms, type mark-in
#           and mark-out, Save As: the editor opens the file, which equals
#           what `kvedit cut` writes of the same marks, byte for byte, and
#           every stream begins on its own keyframe at its source time,
#           every packet with its source's keyframe flag;
#   append: File > Append a second clip, Save As: every stream's times rise
#           strictly across the join;
#   instant: mark-out 1 ms after the only keyframe of the selection, Save
#           (Ctrl+S) over the file, Yes to cutting it: a message says the
#           selection is too short, the file stays byte-identical and open,
#           no unfinished write is left; at the close, No to saving.
# Each checks that trimdesk ends by itself with exit code 0 and leaves
# build/trimdesk-session-<name>-*.png.
# Usage: run-trimdesk-session.sh save|cut|append|instant [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")" && pwd)/../../../encoder/foundation/demo/demo-common.sh"
source "$common"
session=${1:?"usage: run-trimdesk-session.sh save|cut|append|instant [display number]"}
display="${2:-40}"
case "$session" in save | cut | append | instant) ;; *) echo "run-trimdesk-session: no session $session" >&2; exit 2 ;; esac
work="$ostrel_build/trimdesk-session-$session"
rm -rf "$work" "$ostrel_build/trimdesk-session-$session"-*.png
mkdir -p "$work"

on_display "$display" bash -c '
  set -u
  source "$0"; session=$1 work=$2 shots=$3
  shot() { import -window root "$shots/trimdesk-session-$session-$1.png"; }
  keys() { xdotool key --delay 150 "$@"; sleep 1; }
  type_text() { xdotool type --delay 40 "$1"; sleep 0.5; }
  # Out, then its time box; In, then its time box: typed marks, each
  # committed by Tab (Out first: Out at the position, 0, would also bring
  # mark-in there).
  mark() {
    keys alt+u Tab ctrl+a
    type_text "$1"
    keys Tab alt+i Tab ctrl+a
    type_text "$2"
    keys Tab
  }
  fail() { echo "run-trimdesk-session $session: $1" >&2; shot failed; undo_desktop; wineserver -k || true; exit 1; }
  # trimdesk alone runs in a Wine desktop of its own, which draws its title
  # bar and close box (there is no window manager); undone at the end.
  desktop_key="HKCU\\Software\\Wine\\AppDefaults\\trimdesk.exe"
  undo_desktop() {
    wine reg delete "$desktop_key" /f >/dev/null 2>&1 || true
    wine reg delete "HKCU\\Software\\Wine\\Explorer\\Desktops" /v trimdesk-session /f >/dev/null 2>&1 || true
  }
  wine reg add "$desktop_key\\Explorer" /v Desktop /d trimdesk-session /f >/dev/null &&
    wine reg add "HKCU\\Software\\Wine\\Explorer\\Desktops" /v trimdesk-session /d 1000x740 /f >/dev/null ||
    fail "cannot give trimdesk a desktop of its own"
  # Video and audio that end on their last packets: the length is the last
  # packet'"'"'s time.
  if [ "$session" = cut ]; then
    demo_media clip.kv 12000 video/x-qv-tavivideo,40,1400,25,TV10:320x240 video/x-qv-tavivideo,40,700,50,TV10:160x120 \
      audio/x-qv-taviaudio,100,600,4,tvau:0 || fail "kvgen failed"
  else
    demo_media clip.kv 12000 || fail "kvgen failed"
  fi
  cp "$work/clip.kv" "$work/source.kv"
  [ "$session" != append ] || demo_media more.kv 6000 || fail "kvgen failed"

  wine "$stage/trimdesk/trimdesk.exe" "$(wine_path "$work/clip.kv")" &
  editor=$!
  expect_window "TaviMedia Editor" 60 || fail "no main window"
  sleep 3
  shot opened
  # A file dialog: the path typed into its name box, then Enter.
  choose() {
    expect_window "$1" 20 || fail "no dialog \"$1\""
    sleep 1
    type_text "$(wine_path "$2")"
    keys Return
  }
  # Waits (at most 20 s) until the file has been written (it replaces the old one).
  written() {
    for _ in $(seq 40); do
      [ -s "$1" ] && ! xdotool search --onlyvisible --name "please wait" >/dev/null 2>&1 && return 0
      sleep 0.5
    done
    fail "$1 was not written"
  }
  case "$session" in
    save)
      keys alt+t ctrl+a
      type_text "Session title"
      keys Tab
      before=$(stat -c %Y.%s "$work/clip.kv")
      keys ctrl+s
      for _ in $(seq 40); do [ "$(stat -c %Y.%s "$work/clip.kv")" != "$before" ] && break; sleep 0.5; done
      sleep 2
      ;;
    cut)
      mark 0:09.0 0:04.5
      shot marks
      keys alt+f a
      choose "Save" "$work/saved-as.kv"
      written "$work/saved-as.kv"
      wait_for_window "TaviMedia Editor - saved-as.kv" 20 || fail "the editor did not open the saved file"
      ;;
    append)
      keys alt+f f
      choose "Open" "$work/more.kv"
      sleep 3
      shot appended
      keys alt+f a
      choose "Save" "$work/joined.kv"
      written "$work/joined.kv"
      ;;
    instant)
      # Keyframes each second: the selection holds the packets of 9.000 alone.
      mark 0:09.001 0:08.5
      keys ctrl+s
      expect_window "Warning" 20 || fail "no question before cutting the file"
      question=$(xdotool search --onlyvisible --name "Warning" | head -1)
      shot question
      keys Return
      # The refusal: a message box of its own, once the question has gone.
      refusal=
      for _ in $(seq 40); do
        refusal=$(xdotool search --onlyvisible --name "Warning" 2>/dev/null | grep -vx "$question" | head -1) || true
        [ -n "$refusal" ] && break
        sleep 0.5
      done
      [ -n "$refusal" ] || fail "no message after the refused save"
      sleep 1
      shot refused
      keys Return
      cmp -s "$work/clip.kv" "$work/source.kv" || fail "the refused save changed the file"
      ! ls "$work"/*.kvt*.tmp >/dev/null 2>&1 || fail "an unfinished write was left: $(ls "$work"/*.kvt*.tmp)"
      xdotool search --onlyvisible --name "TaviMedia Editor - clip.kv" >/dev/null ||
        fail "the file is no longer open after the refused save"
      ;;
  esac
  shot saved
  # The close box: the last button of the title bar of the main window,
  # which lies centred in the desktop.
  xdotool mousemove 856 143 sleep 0.3 click 1
  sleep 1
  if [ "$session" = instant ]; then
    # The marks are unsaved changes: not saved.
    expect_window "Warning" 20 || fail "no question about the unsaved marks"
    keys n
  fi
  shot closing
  host_ended "$editor" || fail "trimdesk ended with exit code $host_code after its close box"
  if [ "$session" = cut ]; then
    wine "$stage/bin/kvedit.exe" cut "$(wine_path "$work/source.kv")" "$(wine_path "$work/kvedit-cut.kv")" 4500 9000 \
      >/dev/null 2>&1 || fail "kvedit cut failed"
  fi
  for file in source clip saved-as kvedit-cut joined more; do
    [ -f "$work/$file.kv" ] || continue
    wine "$stage/bin/kvdump.exe" --packets "$(wine_path "$work/$file.kv")" 2>&1 | tr -d "\r" >"$work/$file.txt" ||
      fail "kvdump cannot read $file.kv"
  done
  undo_desktop
  wineserver -k || true' "$common" "$session" "$work" "$ostrel_build"

# The packets of a dump: stream, time, length and keyframe mark, in file order.
packets() { sed -n 's/^ *[0-9]*: stream \([0-9]*\) time \([0-9]*\) length \([0-9]*\)\( keyframe\)\{0,1\} at [0-9]*$/\1 \2 \3\4/p' "$work/$1.txt"; }
fail() { echo "run-trimdesk-session $session: $1" >&2; exit 1; }
case "$session" in
  save)
    [ "$(packets source | wc -l)" -gt 0 ] || fail "no packets in the source"
    packets source >"$work/source-packets.txt"
    packets clip >"$work/saved-packets.txt"
    cmp -s "$work/source-packets.txt" "$work/saved-packets.txt" ||
      fail "the saved file lost packets: $(packets source | wc -l) before, $(packets clip | wc -l) after"
    grep -q "Session title" "$work/clip.kv" || fail "the title was not saved"
    ;;
  cut)
    cmp "$work/saved-as.kv" "$work/kvedit-cut.kv" || fail "Save As of the marks differs from kvedit cut"
    # The cut begins on the first video's keyframe at 5.0 s.
    problem=$(awk -v start=5000 '
      FNR == NR {
        keyframe[$1 " " $2] = $4 == "keyframe"
        if ($4 == "keyframe" && $2 >= start && !($1 in first)) first[$1] = $2 - start
        next
      }
      !($1 in begun) { begun[$1] = 1; if ($2 != first[$1]) print "stream " $1 " begins at " $2 ", not at its keyframe " first[$1] }
      !(($1 " " ($2 + start)) in keyframe) { print "stream " $1 " time " $2 " is no packet of the source"; next }
      keyframe[$1 " " ($2 + start)] != ($4 == "keyframe") { print "stream " $1 " time " $2 " has another keyframe flag" }
    ' <(packets source) <(packets saved-as) | head -3)
    [ -z "$problem" ] || fail "$problem"
    ;;
  instant)
    cmp -s "$work/clip.kv" "$work/source.kv" || fail "the file changed"
    ;;
  append)
    [ "$(packets joined | wc -l)" = $(($(packets source | wc -l) + $(packets more | wc -l))) ] ||
      fail "the joined file does not hold both files' packets"
    packets joined | awk '{ if (($1 in last) && $2 <= last[$1]) { print "stream " $1 " time " $2 " after " last[$1]; bad = 1 } last[$1] = $2 }
                          END { exit bad }' || fail "times do not rise strictly across the join"
    ;;
esac
echo "run-trimdesk-session $session: passed; screenshots in $ostrel_build/trimdesk-session-$session-*.png"
