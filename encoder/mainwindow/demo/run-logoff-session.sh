#!/usr/bin/env bash
# The end of the user's session as Wine's session end runs it (wineboot
# --end-session: WM_QUERYENDSESSION and then WM_ENDSESSION to every window
# of the program at once), with the encoder idle and with About, Preferences
# and the Open Job File dialog left open: each time the host must end by
# itself with exit code 0 once the end is told (not be terminated by the
# session's end), having written kestrin.pref anew, and the session's end
# must return. The one job is unchanged, so nothing is asked.
# Then with the close's own question up (Alt+F4 over a changed job): the
# session end must reach the host's windows and be refused at once with no
# second question, the question left up; its answer then stands as without
# the log-off (Cancel: the host runs on and a later close asks again; Don't
# Save: exit 0, kestrin.pref written, the job file byte-identical; Save: the
# change in the job file). The same with "Job Still Encoding" up (Alt+F4
# while the job encodes; its run takes minutes, and the host shows its boxes
# rather than answer them unattended): refused by the host's windows, one
# box, no save question; Cancel: the host runs on and a later close finds
# the job still encoding; OK: exit 0, kestrin.pref written, the job file
# byte-identical and no output written. Last, the session end while the user
# moves the main window (Alt+Space, Move) over a changed job: its question
# must take the click on Don't Save (the moving window kept the display's
# pointer, so the question and the session end waited for good), the host end
# by itself with exit code 0 and the session end return. The host runs in the
# prefix's default desktop, where the session end started here runs too.
# Every wait is bounded and fails with a message; screenshots with the box up
# in build/logoff-stillencoding-{cancel,ok}.png.
# Usage: run-logoff-session.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-28}"
begin_encoder_demo logoff
demo_news_job 20000
demo_default_jobs
cp "$work/clip.avi" "$work/second.avi"
cp "$work/news.ctjf" "$work/news.orig"
# The same clip into another output, in steps of 30 s: a pass of 150 s.
demo_job encoding.ctjf clip.avi encoding-out.kv
demo_job_steps encoding.ctjf 30000 || { echo "logoff session: the job file names no step"; exit 1; }
cp "$work/encoding.ctjf" "$work/encoding.orig"

on_display "$display" bash -c '
  source "$0"; work=$1
  cd "$work"
  # end_session log: Wine'"'"'s session end, its trace in $work/log; its exit
  # code, after at most 120 s.
  end_session() {
    local code=0
    WINEDEBUG=trace+wineboot timeout 120 wineboot --end-session 2> "$work/$1" || code=$?
    [ "$code" != 124 ] || fail "the session end had not returned after 120 s"
    return "$code"
  }
  # host_exits what: the host ends by itself within 120 s of `what`, with
  # exit code 0.
  host_exits() {
    for _ in $(seq 240); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.5; done
    ! kill -0 "$demo_pid" 2>/dev/null || fail "the host still ran 120 s after $1"
    host_ended || fail "the host ended with exit code $host_code after $1"
  }
  # The host'"'"'s windows refused the session end (the windows of the
  # system'"'"'s classes answer TRUE).
  refused_by_host() {
    grep -q "response WM_QUERYENDSESSION hwnd [0-9A-F]* lresult 0" "$work/$1" ||
      fail "the session end had no refusal from the host'"'"'s windows"
  }
  for state in idle about preferences openjob; do
    fail() { session_fail logoff "$state: $1"; }
    start_encoder news.ctjf
    find_main_window 80 || fail "the main window did not show"
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    case $state in
      about) press_keys alt+h a; wait_for_window "About" 20 || fail "Help > About did not open";;
      preferences) press_keys alt+t p; wait_for_window "Preferences" 20 || fail "Tools > Preferences did not open";;
      openjob) press_keys alt+f o; wait_for_window "Open Job File" 20 || fail "File > Open Job did not open its dialog";;
    esac
    # What the end writes is seen written anew.
    rm -f "$stage/kestrin.pref"
    # The end returns once every window has answered and been told (or the
    # host has gone). A host still there after its last WM_ENDSESSION is
    # terminated by it, with exit code 0 too: its trace tells.
    end_session wineboot.log || fail "the session end failed with exit code $?"
    host_exits "the session end"
    ! grep -q "terminating process" "$work/wineboot.log" ||
      fail "the host ran on after the end was told, and the session end terminated it"
    [ -s "$stage/kestrin.pref" ] || fail "the host ended without writing kestrin.pref"
  done

  # The close warnings shown (titled as the main window, which names its
  # selected job besides).
  questions_shown() { xdotool search --onlyvisible --name "^Zelvik Kestrin Plus\$" 2>/dev/null | wc -l; }
  job_as_it_was() { cmp -s news.ctjf news.orig || fail "the job file changed"; }
  # Waits for the close warning: its window and the point of "Don'"'"'t Save".
  await_close_question() {
    question=
    for _ in $(seq 40); do question=$(close_question) && break; sleep 0.5; done
    [ -n "$question" ] || fail "the close did not ask to save the changed job"
    read -r window x y <<<"$question"
  }
  # main_keys key...: presses the keys in the main window. Once a dialog or
  # box has gone, the X focus is left to the pointer (no window manager
  # gives it back), where Wine may take a key without its Alt, and Alt+Space
  # pressed the Browse... button under the pointer: the main window is given
  # the X focus, as a window manager would, and the keys wait until it has
  # it (at most 10 s); a click on the job'"'"'s row takes Wine'"'"'s focus off
  # any button.
  main_keys() {
    xdotool windowfocus "$main" mousemove --window "$main" 120 77 click 1
    for _ in $(seq 20); do
      [ "$(xdotool getwindowfocus 2>/dev/null)" = "$main" ] && break
      sleep 0.5
    done
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$main" ] ||
      fail "the main window had not the X focus 10 s after it was given it"
    press_keys "$@"
  }
  # The encoder started on the job, its row selected, then the job changed:
  # another clip chosen by Browse...
  start_with_changed_job() {
    cp news.orig news.ctjf
    start_encoder news.ctjf
    find_main_window 80 || fail "the main window did not show"
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    xdotool mousemove --window "$main" 120 77 click 1
    sleep 1
    xdotool mousemove --window "$main" 425 240 click 1
    wait_for_window "Select Input File" 40 || fail "Browse... opened no dialog"
    sleep 1
    xdotool type --delay 20 "$(wine_path "$work/second.avi")"
    xdotool key Return
    wait_for_window_gone "Select Input File" 40 || fail "the dialog of Browse... stayed"
    sleep 1
    rm -f "$stage/kestrin.pref"
  }
  for state in cancel dontsave save; do
    fail() { session_fail logoff "close question, $state: $1"; }
    start_with_changed_job
    main_keys alt+F4
    await_close_question
    sleep 1
    end_session "wineboot-$state.log" && fail "the session end went on while the close asked"
    refused_by_host "wineboot-$state.log"
    [ "$(questions_shown)" = 1 ] || fail "$(questions_shown) questions shown after the session end"
    [ ! -e "$stage/kestrin.pref" ] || fail "the refused session end wrote kestrin.pref"
    case $state in
      cancel)
        xdotool mousemove --window "$window" $((x + 82)) "$y" click 1
        sleep 3
        kill -0 "$demo_pid" 2>/dev/null || fail "the host ended after Cancel"
        job_as_it_was
        # The job still changed: a later close asks again.
        main_keys alt+F4
        await_close_question
        xdotool mousemove --window "$window" "$x" "$y" click 1
        host_exits "the close that followed Cancel";;
      dontsave)
        xdotool mousemove --window "$window" "$x" "$y" click 1
        host_exits "Don'"'"'t Save";;
      save)
        xdotool mousemove --window "$window" $((x - 82)) "$y" click 1
        host_exits "Save"
        grep -q "second.avi" news.ctjf || fail "Save did not write the changed input into the job file";;
    esac
    [ "$state" = save ] || job_as_it_was
    [ -s "$stage/kestrin.pref" ] || fail "the host ended without writing kestrin.pref"
  done

  # "Job Still Encoding" up, the job encoding.
  boxes_shown() { xdotool search --onlyvisible --name "^Job Still Encoding\$" 2>/dev/null | wc -l; }
  # Waits for the box; its id is left in $box, the point of its OK button
  # (the left-hand one of two) in $ok_x $ok_y, of Cancel in $cancel_x $cancel_y.
  await_still_encoding() {
    wait_for_window "^Job Still Encoding\$" 40 || fail "$1 did not ask \"Job Still Encoding\""
    sleep 1
    box=$(xdotool search --onlyvisible --name "^Job Still Encoding\$" | tail -1)
    eval "$(xdotool getwindowgeometry --shell "$box")"
    ok_x=$((WIDTH / 2 - 45)) cancel_x=$((WIDTH / 2 + 45)) ok_y=$((HEIGHT - 18)) cancel_y=$((HEIGHT - 18))
  }
  for state in cancel ok; do
    fail() { session_fail logoff "still encoding, $state: $1"; }
    cp encoding.orig encoding.ctjf
    rm -f encoding-out.kv
    # Unattended, the host would answer its boxes itself (Cancel, their
    # default) without showing them.
    OSTREL_UNATTENDED=0 start_encoder encoding.ctjf
    find_main_window 80 || fail "the main window did not show"
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    xdotool mousemove --window "$main" 120 77 click 1    # the job'"'"'s row
    sleep 1
    xdotool mousemove --window "$main" 64 364 click 1    # Encode
    sleep 2
    rm -f "$stage/kestrin.pref"
    xdotool key --window "$main" alt+F4
    await_still_encoding "Alt+F4 over the encoding job"
    end_session "wineboot-encoding-$state.log" && fail "the session end went on while \"Job Still Encoding\" asked"
    refused_by_host "wineboot-encoding-$state.log"
    import -window root "$ostrel_build/logoff-stillencoding-$state.png"
    [ "$(boxes_shown)" = 1 ] || fail "$(boxes_shown) \"Job Still Encoding\" boxes shown after the session end"
    ! close_question >/dev/null || fail "the session end brought a save question over \"Job Still Encoding\""
    [ ! -e "$stage/kestrin.pref" ] || fail "the refused session end wrote kestrin.pref"
    case $state in
      cancel)
        xdotool mousemove --window "$box" "$cancel_x" "$cancel_y" click 1
        wait_for_window_gone "^Job Still Encoding\$" 40 || fail "Cancel left \"Job Still Encoding\" up"
        sleep 2
        kill -0 "$demo_pid" 2>/dev/null || fail "the host ended after Cancel"
        # Still encoding: a later close asks again, and its OK ends the host.
        main_keys alt+F4
        await_still_encoding "Alt+F4 after Cancel"
        xdotool mousemove --window "$box" "$ok_x" "$ok_y" click 1
        host_exits "OK on the close that followed Cancel";;
      ok)
        xdotool mousemove --window "$box" "$ok_x" "$ok_y" click 1
        host_exits "OK";;
    esac
    cmp -s encoding.ctjf encoding.orig || fail "the job file changed"
    [ ! -e encoding-out.kv ] || fail "the stopped run wrote its output"
    [ -s "$stage/kestrin.pref" ] || fail "the host ended without writing kestrin.pref"
  done

  fail() { session_fail logoff "in the move loop: $1"; }
  start_with_changed_job
  # The system menu (a popup of the host'"'"'s with no title) must show before
  # its Move is chosen.
  system_menu_shown() {
    local popup
    for popup in $(xdotool search --onlyvisible --classname "^kshost[.]exe\$" 2>/dev/null); do
      [ -n "$(xdotool getwindowname "$popup" 2>/dev/null)" ] || return 0
    done
    return 1
  }
  main_keys alt+space
  for _ in $(seq 20); do system_menu_shown && break; sleep 0.5; done
  system_menu_shown || fail "Alt+Space showed no system menu in 10 s"
  press_keys m
  # The loop moves the window with the pointer until a key ends it.
  xdotool mousemove_relative 30 20
  sleep 1
  before=$(xdotool getwindowgeometry "$main" | sed -n "s/.*Position: //p")
  xdotool mousemove_relative 10 10
  sleep 1
  [ "$(xdotool getwindowgeometry "$main" | sed -n "s/.*Position: //p")" != "$before" ] ||
    fail "Alt+Space, Move started no move loop"
  end_session wineboot-move.log &
  ending=$!
  await_close_question
  sleep 1
  [ "$(questions_shown)" = 1 ] || fail "$(questions_shown) questions shown in the move loop"
  xdotool mousemove --window "$window" "$x" "$y" click 1
  # A click taken by the moving window leaves the question, the host and the
  # session end waiting for good.
  for _ in $(seq 120); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.5; done
  ! kill -0 "$demo_pid" 2>/dev/null || fail "the question took no click: the host still ran 60 s after Don'"'"'t Save"
  host_ended || fail "the host ended with exit code $host_code after Don'"'"'t Save"
  wait "$ending" || fail "the session end failed with exit code $?"
  ! grep -q "terminating process" "$work/wineboot-move.log" ||
    fail "the host ran on after the end was told, and the session end terminated it"
  job_as_it_was
  [ -s "$stage/kestrin.pref" ] || fail "the host ended without writing kestrin.pref"
  wineserver -k' "$common" "$work"
echo "logoff session: idle and with About, Preferences or the Open Job File dialog open, the session end ends the host with exit code 0 and kestrin.pref written; with the close's question up it is refused without a second question, and Cancel, Don't Save and Save each stand; so do Cancel and OK with \"Job Still Encoding\" up; in the move loop its question takes the click on Don't Save"
