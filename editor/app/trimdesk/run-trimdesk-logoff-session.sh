#!/usr/bin/env bash
# The end of the user's session as Wine's session end runs it (wineboot
# --end-session: WM_QUERYENDSESSION and then WM_ENDSESSION to every window
# of the program at once) under the media editor with a changed document (a
# title typed and committed by Tab), three times:
#   cancel: the editor asks once; Cancel keeps it running with the document
#           still changed, the session end gives up, the file is untouched,
#           and a later close asks again (answered No);
#   no:     after an Append (the open document is then a temporary file of
#           the editor's own) the editor asks once; No ends it with exit
#           code 0, the file byte-identical, its preferences written anew
#           and no temporary document left;
#   yes:    the editor asks once; Yes saves the title into the file and the
#           editor ends with exit code 0, its preferences written anew;
#   question-cancel, question-no, question-yes: the close'"'"'s own question is
#           up (the close box) when the session ends: the session end is
#           refused at once and returns with no second question, and the
#           answer then given is the close'"'"'s (Cancel: the editor runs on,
#           the document still modified; No: exit code 0, the file
#           byte-identical, the preferences written; Yes: the title saved);
#   saving: a large clip is being saved (Ctrl+S), its unfinished file still
#           growing, when the session ends: nothing is asked, the session end
#           is refused while the save runs (else the case is inconclusive and
#           fails), and the save completes: the title in the file, no
#           unfinished file left.
# The session end shows "Waiting for Program" over the question once the
# editor has not answered for a few seconds: the script waits for it, drags
# it aside and answers the question beneath, as a user does.
# Leaves build/trimdesk-logoff-*.png (the question under the session end).
# Usage: run-trimdesk-logoff-session.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")" && pwd)/../../../encoder/foundation/demo/demo-common.sh"
source "$common"
display="${1:-41}"
work="$ostrel_build/trimdesk-logoff"
rm -rf "$work" "$ostrel_build"/trimdesk-logoff-*.png
mkdir -p "$work"

on_display "$display" bash -c '
  set -u
  source "$0"; work=$1 shots=$2
  shot() { import -window root "$shots/trimdesk-logoff-$1.png"; }
  keys() { xdotool key --delay 150 "$@"; sleep 1; }
  case_name=setup demo_pid=
  fail() {
    undo_changes
    session_fail "trimdesk-logoff-$case_name" "run-trimdesk-logoff-session $case_name: $1"
  }
  # trimdesk runs in a Wine desktop of its own, which draws its title bar
  # and close box (there is no window manager). The session end reaches the
  # windows of its own desktop only: it runs in the same one, started by
  # its full path (by its bare name start.exe would start it, in the
  # default desktop). The editor'"'"'s preferences, removed before they are
  # awaited, are the prefix user'"'"'s: kept and put back. Undone at the end.
  defaults="HKCU\\Software\\Wine\\AppDefaults"
  preferences="Software\\Morvane\\TaviMediaEditor\\9.0\\Preferences"
  kept_preferences="$work/preferences.reg"
  undo_changes() {
    for program in trimdesk.exe wineboot.exe; do wine reg delete "$defaults\\$program" /f >/dev/null 2>&1 || true; done
    wine reg delete "HKCU\\Software\\Wine\\Explorer\\Desktops" /v trimdesk-session /f >/dev/null 2>&1 || true
    forget_preferences
    [ ! -s "$kept_preferences" ] || wine reg import "$(wine_path "$kept_preferences")" >/dev/null 2>&1 || true
  }
  # The editor keeps them in the classes root, which Wine writes to the
  # machine'"'"'s classes unless the user'"'"'s hold the key.
  forget_preferences() {
    for root in "HKLM\\Software\\Classes" "HKCU\\Software\\Classes"; do
      wine reg delete "$root\\$preferences" /f >/dev/null 2>&1 || true
    done
  }
  ! wine reg query "HKCR\\$preferences" >/dev/null 2>&1 ||
    wine reg export "HKCR\\$preferences" "$(wine_path "$kept_preferences")" >/dev/null ||
    fail "cannot keep the preferences"
  for program in trimdesk.exe wineboot.exe; do
    wine reg add "$defaults\\$program\\Explorer" /v Desktop /d trimdesk-session /f >/dev/null ||
      fail "cannot give $program the desktop of trimdesk"
  done
  wine reg add "HKCU\\Software\\Wine\\Explorer\\Desktops" /v trimdesk-session /d 1000x740 /f >/dev/null ||
    fail "cannot give trimdesk a desktop of its own"
  no_preferences() {
    forget_preferences
    ! wine reg query "HKCR\\$preferences" >/dev/null 2>&1 || fail "the preferences could not be removed"
  }
  # The temporary documents the editor makes (Append) go to the user'"'"'s temp folder.
  temp_documents() { find "$WINEPREFIX/drive_c/users" -maxdepth 4 -name "ENC*.kv" 2>/dev/null | sort; }
  demo_media source.kv 12000 || fail "kvgen failed"
  demo_media more.kv 4000 || fail "kvgen failed"

  # Opens a fresh copy of the clip (source.kv unless named) and commits a typed title.
  start_editor() {
    cp "$work/${1:-source.kv}" "$work/clip.kv"
    wine "$stage/trimdesk/trimdesk.exe" "$(wine_path "$work/clip.kv")" &
    demo_pid=$!
    expect_window "TaviMedia Editor - clip.kv" 60 || fail "no main window"
    sleep 2
  }
  type_title() {
    keys alt+t ctrl+a
    xdotool type --delay 40 "$1"
    keys Tab
    wait_for_window "\\[modified\\]" 20 || fail "the typed title did not mark the document modified"
  }
  # The session end, in the background: its exit code is left in $ended.
  start_session_end() {
    WINEDEBUG=trace+wineboot wine "C:\\windows\\system32\\wineboot.exe" --end-session \
      2>"$work/wineboot-$case_name.log" &
    ender=$!
  }
  session_end_returned() {
    ended=0
    wait "$ender" || ended=$?
  }
  # The window ids of the visible windows whose title holds the name.
  windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }
  # Waits for the save question and for the session end'"'"'s own wait dialog
  # over it, however long a loaded machine takes, then lets them paint; a
  # session end that returns meanwhile asked nothing.
  await_question() {
    question= waiting=
    until [ -n "$question" ] && [ -n "$waiting" ]; do
      kill -0 "$ender" 2>/dev/null || { session_end_returned; fail "the session end returned with exit code $ended and no question"; }
      question=$(windows_named "TaviMedia Editor Warning" | head -1)
      waiting=$(windows_named "Waiting for Program" | head -1)
      sleep 0.25
    done
    sleep 1
  }
  # A point of the title bar of a window in the desktop (xdotool places
  # the desktop'"'"'s windows wrongly).
  title_bar() {
    xwininfo -id "$1" | sed -n "s/.*Absolute upper-left X: *\([0-9]*\)/\1/p; s/.*Absolute upper-left Y: *\([0-9]*\)/\1/p" |
      paste -sd " " | { read -r x y; echo "$((x + 60)) $((y + 10))"; }
  }
  # Drags the session end'"'"'s dialog off the question by its title bar and
  # answers the question with a key, once its title bar has been clicked.
  # Then waits for the session end to return; a second question meanwhile
  # is a fault.
  answer() {
    local x y
    read -r x y <<<"$(title_bar "$waiting")"
    xdotool mousemove "$x" "$y" sleep 0.3 mousedown 1 sleep 0.3 mousemove "$x" $((y + 300)) sleep 0.3 mouseup 1
    local moved=0
    until [ "$moved" -ge $((y + 200)) ]; do
      sleep 0.25
      read -r _ moved <<<"$(title_bar "$waiting")"
    done
    read -r x y <<<"$(title_bar "$question")"
    xdotool mousemove "$x" "$y" click 1
    sleep 0.5
    shot "$case_name-question"
    keys "$1"
    while kill -0 "$ender" 2>/dev/null; do
      windows_named "TaviMedia Editor Warning" | grep -qvx "$question" && fail "asked more than once"
      sleep 0.25
    done
    session_end_returned
  }
  # The session end, which must return by itself within a minute, with one
  # question at most up meanwhile; a question other than $question, or any
  # when none was given, is a second one.
  session_end_returns() {
    local until=$((SECONDS + 60))
    while kill -0 "$ender" 2>/dev/null; do
      [ "$SECONDS" -lt "$until" ] || fail "the session end did not return within a minute"
      windows_named "TaviMedia Editor Warning" | grep -qvx "${question:-none}" && fail "the session end asked"
      sleep 0.25
    done
    session_end_returned
    grep -q "WM_QUERYENDSESSION" "$work/wineboot-$case_name.log" || fail "the session end asked no window of trimdesk"
  }
  # The close box: the last button of the title bar of the main window,
  # which lies centred in the desktop.
  close_box() { xdotool mousemove 856 143 sleep 0.3 click 1; }
  # The editing tools'"'"' unfinished file beside the clip, and its size.
  unfinished() { find "$work" -maxdepth 1 -name "clip.kv.kvt*.tmp" | head -1; }
  unfinished_size() { local file; file=$(unfinished); [ -n "$file" ] && stat -c %s "$file" 2>/dev/null; }
  # After Cancel the editor runs on with its document modified and the file
  # untouched, and its close box asks again (answered No).
  kept_after_cancel() {
    kill -0 "$demo_pid" 2>/dev/null || fail "trimdesk ended after Cancel"
    windows_named "TaviMedia Editor - clip.kv \[modified\]" >/dev/null || fail "the document is no longer modified after Cancel"
    file_unchanged
    close_box
    expect_window "TaviMedia Editor Warning" 20 || fail "the close after Cancel did not ask"
    keys n
    host_ended || fail "trimdesk ended with exit code $host_code after its close box"
    file_unchanged
  }
  file_unchanged() { cmp -s "$work/clip.kv" "$work/source.kv" || fail "the file changed"; }
  preferences_written() {
    wine reg query "HKCR\\$preferences\\AccuratePreview" >/dev/null 2>&1 || fail "the preferences were not written"
  }
  # Wine terminates the editor if it is still there once its last
  # WM_ENDSESSION has returned: allowed, since everything a close does is
  # done inside it. Said for the record.
  tell_end() {
    if grep -q "terminating process" "$work/wineboot-$case_name.log"; then
      echo "run-trimdesk-logoff-session $case_name: the session end terminated trimdesk after its WM_ENDSESSION"
    else
      echo "run-trimdesk-logoff-session $case_name: trimdesk ended by itself"
    fi
  }

  case_name=cancel
  start_editor
  type_title "Kept title"
  start_session_end
  await_question
  shot cancel-waiting
  answer Escape
  [ "$ended" != 0 ] || fail "the session end went on after Cancel"
  kept_after_cancel

  case_name=no
  no_preferences
  temps_before=$(temp_documents)
  start_editor
  keys alt+f f
  expect_window "Open" 20 || fail "no dialog to append"
  sleep 1
  xdotool type --delay 40 "$(wine_path "$work/more.kv")"
  keys Return
  # The appended document is a temporary file.
  until windows_named "TaviMedia Editor - Untitled" >/dev/null; do sleep 0.25; done
  [ "$(temp_documents)" != "$temps_before" ] || fail "the Append left no temporary document"
  type_title "Dropped title"
  start_session_end
  await_question
  answer n
  [ "$ended" = 0 ] || fail "the session end failed with exit code $ended after No"
  host_ended || fail "trimdesk ended with exit code $host_code after No"
  tell_end
  file_unchanged
  preferences_written
  [ "$(temp_documents)" = "$temps_before" ] || fail "a temporary document was left: $(temp_documents)"

  case_name=yes
  no_preferences
  start_editor
  type_title "Saved at log-off"
  start_session_end
  await_question
  answer y
  [ "$ended" = 0 ] || fail "the session end failed with exit code $ended after Yes"
  host_ended || fail "trimdesk ended with exit code $host_code after Yes"
  tell_end
  grep -q "Saved at log-off" "$work/clip.kv" || fail "the title was not saved"
  preferences_written

  for answer in cancel no yes; do
    case_name=question-$answer
    no_preferences
    start_editor
    type_title "Asked at the close"
    close_box
    expect_window "TaviMedia Editor Warning" 20 || fail "the close did not ask"
    question=$(windows_named "TaviMedia Editor Warning" | head -1)
    start_session_end
    session_end_returns
    [ "$ended" != 0 ] || fail "the session end went on over the close'"'"'s question"
    kill -0 "$demo_pid" 2>/dev/null || fail "trimdesk ended under its question"
    shot "$case_name"
    read -r x y <<<"$(title_bar "$question")"
    xdotool mousemove "$x" "$y" click 1
    sleep 0.5
    case $answer in
      cancel)
        keys Escape
        sleep 2
        kept_after_cancel;;
      no)
        keys n
        host_ended || fail "trimdesk ended with exit code $host_code after No"
        file_unchanged
        preferences_written;;
      yes)
        keys y
        host_ended || fail "trimdesk ended with exit code $host_code after Yes"
        grep -q "Asked at the close" "$work/clip.kv" || fail "the title was not saved"
        preferences_written;;
    esac
  done
  question=

  # A clip whose save outlasts the session end'"'"'s start even on an idle
  # machine, where the editing tools write some 300 MB a second and a 1.2 GB
  # save ended before the session end asked: 3.6 GB, removed after.
  case_name=saving
  demo_media large.kv 3600000 video/x-qv-tavivideo,10,10000,100,TV10:320x240 || fail "kvgen failed"
  start_editor large.kv
  type_title "Saved through a log-off"
  keys ctrl+s
  first= grown=
  until=$((SECONDS + 120))
  until [ -n "$grown" ]; do
    [ "$SECONDS" -lt "$until" ] || fail "inconclusive: no unfinished file was seen growing within two minutes"
    size=$(unfinished_size) || size=
    if [ -z "$size" ]; then
      [ -z "$first" ] || fail "inconclusive: the save ended before the session end was sent"
    elif [ -z "$first" ]; then
      first=$size
    elif [ "$size" -gt "$first" ]; then
      grown=$size
    fi
    sleep 0.05
  done
  start_session_end
  session_end_returns
  [ -n "$(unfinished)" ] || fail "inconclusive: the save had ended when the session end returned"
  [ "$ended" != 0 ] || fail "the session end went on during the save"
  echo "run-trimdesk-logoff-session saving: refused with the unfinished file at $grown bytes or more"
  until=$((SECONDS + 300))
  while [ -n "$(unfinished)" ] || windows_named "TaviMedia Editor - clip.kv \[modified\]" >/dev/null; do
    [ "$SECONDS" -lt "$until" ] || fail "the save did not complete within five minutes"
    kill -0 "$demo_pid" 2>/dev/null || fail "trimdesk ended during the save"
    sleep 0.5
  done
  grep -q "Saved through a log-off" "$work/clip.kv" || fail "the title was not saved"
  close_box
  host_ended || fail "trimdesk ended with exit code $host_code after its close box"
  rm -f "$work/large.kv" "$work/clip.kv"
  undo_changes
  wineserver -k || true' "$common" "$work" "$ostrel_build"
echo "run-trimdesk-logoff-session: passed; screenshots in $ostrel_build/trimdesk-logoff-*.png"
