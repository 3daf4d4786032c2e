#!/usr/bin/env bash
# The end of the user's session as Wine's session end runs it (wineboot
# --end-session: WM_QUERYENDSESSION and then WM_ENDSESSION to every window
# of the program at once) under the media editor with a changed document (a
# title typed and committed by Tab), in turn:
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
#   menu, move: the File menu open (Alt+F), or the main window in the move
#           loop (Alt+Space, Move, the window following the pointer): the
#           session end ends the loop and is refused at once with no
#           question (one asked in the loop took no click: the loop kept the
#           display's pointer); then a session end with no loop asks once,
#           and its question takes the clicks: Cancel (refused, the document
#           still modified), then, asked again, No (exit code 0, the file
#           byte-identical, the preferences written);
#   saving: a large clip is being saved (Ctrl+S), its unfinished file still
#           growing, when the session ends: nothing is asked, the session end
#           is refused while the save runs (else the case is inconclusive and
#           fails), and the save completes: the title in the file, no
#           unfinished file left.
# The session end shows "Waiting for Program" over the question once the
# editor has not answered for a few seconds: the script waits for it, drags
# it aside and answers the question beneath, as a user does. Every wait is
# bounded and fails with a message.
# Leaves build/trimdesk-logoff-*.png (the question under the session end,
# each loop after the refused end).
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
    local until=$((SECONDS + 60))
    until [ -n "$question" ] && [ -n "$waiting" ]; do
      kill -0 "$ender" 2>/dev/null || { session_end_returned; fail "the session end returned with exit code $ended and no question"; }
      [ "$SECONDS" -lt "$until" ] ||
        fail "no question with the session end'"'"'s dialog over it within a minute (question: ${question:-none}, dialog: ${waiting:-none})"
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
  # Drags the session end'"'"'s dialog off the question by its title bar.
  uncover() {
    local x y moved=0 until=$((SECONDS + 20))
    read -r x y <<<"$(title_bar "$waiting")"
    xdotool mousemove "$x" "$y" sleep 0.3 mousedown 1 sleep 0.3 mousemove "$x" $((y + 300)) sleep 0.3 mouseup 1
    until [ "$moved" -ge $((y + 200)) ]; do
      [ "$SECONDS" -lt "$until" ] || fail "the session end'"'"'s dialog was not dragged off the question in 20 s"
      sleep 0.25
      read -r _ moved <<<"$(title_bar "$waiting")"
    done
  }
  # answer key: answers the question with a key once its title bar has
  # been clicked. Then waits for the session end to return.
  answer() {
    uncover
    local x y
    read -r x y <<<"$(title_bar "$question")"
    xdotool mousemove "$x" "$y" click 1
    sleep 0.5
    shot "$case_name-question"
    keys "$1"
    session_end_returns "a second time"
  }
  # click_answer button: answers the question by a click on its button
  # (1 Yes, 2 No, 3 Cancel, from the left), then waits the same.
  click_answer() {
    uncover
    sleep 0.5
    shot "$case_name-question"
    local x y
    read -r x y <<<"$(button_point "$question" "$1")"
    xdotool mousemove "$x" "$y" click 1
    session_end_returns "a second time"
  }
  # session_end_returns [where]: the session end must return by itself
  # within a minute, with one question at most up meanwhile; a question
  # other than $question, or any when none was given, is a second one.
  session_end_returns() {
    local until=$((SECONDS + 60))
    while kill -0 "$ender" 2>/dev/null; do
      [ "$SECONDS" -lt "$until" ] || fail "the session end did not return within a minute"
      windows_named "TaviMedia Editor Warning" | grep -qvx "${question:-none}" && fail "the session end asked${1:+ $1}"
      sleep 0.25
    done
    session_end_returned
    grep -q "WM_QUERYENDSESSION" "$work/wineboot-$case_name.log" || fail "the session end asked no window of trimdesk"
  }
  # button_point window n: the middle of the n-th of the three buttons of
  # the question (Yes, No, Cancel), in the desktop: No in the middle of its
  # bottom row, 24 pixels above the bottom edge, the others 103 pixels aside.
  button_point() {
    xwininfo -id "$1" | sed -n "s/.*Absolute upper-left [XY]: *//p; s/.*Width: *//p; s/.*Height: *//p" |
      paste -sd " " | { read -r x y w h; echo "$((x + w / 2 + 103 * ($2 - 2))) $((y + h - 24))"; }
  }
  # The close box: the last button of the title bar of the main window,
  # which lies centred in the desktop.
  close_box() { xdotool mousemove 856 143 sleep 0.3 click 1; }
  # The editing tools'"'"' unfinished file beside the clip, and its size.
  unfinished() { find "$work" -maxdepth 1 -name "clip.kv.kvt*.tmp" | head -1; }
  unfinished_size() { local file; file=$(unfinished); [ -n "$file" ] && stat -c %s "$file" 2>/dev/null; }
  # still_modified what: after `what` the editor runs on with its document
  # modified and the file untouched.
  still_modified() {
    kill -0 "$demo_pid" 2>/dev/null || fail "trimdesk ended after $1"
    windows_named "TaviMedia Editor - clip.kv \[modified\]" >/dev/null || fail "the document is no longer modified after $1"
    file_unchanged
  }
  # After Cancel the editor is so, and its close box asks again (answered No).
  kept_after_cancel() {
    still_modified Cancel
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
  wait_for_window "TaviMedia Editor - Untitled" 40 || fail "the Append showed no untitled document in 20 s"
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
        wait_for_window_gone "TaviMedia Editor Warning" 40 || fail "the question was still up 20 s after Cancel"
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

  # The loops of the system'"'"'s, each opened by real input over the changed
  # document: the File menu (Alt+F) and the move loop (Alt+Space, Move, the
  # pointer moving the window). The session end must leave the loop (the
  # menu closed) and be refused at once with no question; a later one asks
  # once, and its question takes the clicks: Cancel, then, asked again, No.
  enter_loop() {
    case $1 in
      menu)
        keys alt+f
        wait_for_popup trimdesk || fail "Alt+F showed no menu in 10 s";;
      move)
        keys alt+space
        wait_for_popup trimdesk || fail "Alt+Space showed no system menu in 10 s"
        keys m
        move_by_pointer "$(windows_named "TaviMedia Editor - clip.kv" | head -1)" ||
          fail "Alt+Space, Move started no move loop: the window did not follow the pointer in 10 s";;
    esac
  }
  for loop in menu move; do
    case_name=$loop
    no_preferences
    start_editor
    type_title "Asked after the loop"
    enter_loop "$loop"
    start_session_end
    session_end_returns "inside the loop (the question takes no click there)"
    [ "$ended" != 0 ] || fail "the session end went on inside the loop"
    still_modified "the refused session end"
    wait_for_popup_gone trimdesk || fail "a menu was still open 10 s after the refused session end"
    shot "$loop-refused"
    case_name=$loop-cancel
    start_session_end
    await_question
    click_answer 3
    [ "$ended" != 0 ] || fail "the session end went on after Cancel"
    still_modified Cancel
    case_name=$loop-no
    start_session_end
    await_question
    click_answer 2
    [ "$ended" = 0 ] || fail "the session end failed with exit code $ended after No"
    host_ended || fail "trimdesk ended with exit code $host_code after No"
    tell_end
    file_unchanged
    preferences_written
    question=
  done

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
