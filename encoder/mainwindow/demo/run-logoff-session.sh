#!/usr/bin/env bash
# The end of the user's session as Wine's session end runs it (wineboot
# --end-session: WM_QUERYENDSESSION and then WM_ENDSESSION to every window
# of the program at once), with the encoder idle: the host must end by
# itself with exit code 0 once the end is told (not be terminated by the
# session's end), having written kestrin.pref anew, and the session's end
# must return. The one job is unchanged, so nothing is asked. With About,
# Preferences or the Open Job File dialog up the session end must be refused
# at once by the host's windows, nothing asked, the dialog left up and
# kestrin.pref not written; once Escape has closed the dialog, the next
# session end ends the host as when idle.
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
# byte-identical and no output written. Last, the session end in a loop of
# the system's over a changed job, each opened by the keys and the pointer:
# the File menu (Alt+F) and the move loop (Alt+Space, Move, the pointer
# moving the window). The end must leave the loop (the menu closed) and be
# refused at once by the host's windows with no question; a later session
# end asks once, and its question takes the clicks: Cancel (refused, the host
# runs on, the job file as it was), then, asked again, Don't Save (exit 0,
# the session end returns without terminating the host, kestrin.pref
# written, the job file byte-identical). A question asked inside the loop
# got none of the user's clicks, since the loop kept the display's pointer.
# The host runs in the prefix's default desktop, where the session end
# started here runs too.
# Every wait is bounded and fails with a message; screenshots with the box up
# in build/logoff-stillencoding-{cancel,ok}.png, and of the refused end in
# each loop in build/logoff-refused-{menu,move}.png.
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
  # start_session_end log: Wine'"'"'s session end in the background, so that
  # its questions can be answered meanwhile, its trace in $work/log; its
  # process is $ender. session_end_returned waits for it to return (it gives
  # up after 120 s), its exit code in $ended. end_session log does both and
  # returns that code.
  start_session_end() {
    ender_log=$1
    WINEDEBUG=trace+wineboot timeout 120 wineboot --end-session 2> "$work/$1" &
    ender=$!
  }
  session_end_returned() {
    ended=0
    wait "$ender" || ended=$?
    [ "$ended" != 124 ] || fail "the session end had not returned after 120 s"
  }
  end_session() {
    start_session_end "$1"
    session_end_returned
    return "$ended"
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
      idle) dialog=;;
      about) dialog="About"; press_keys alt+h a;;
      preferences) dialog="Preferences"; press_keys alt+t p;;
      openjob) dialog="Open Job File"; press_keys alt+f o;;
    esac
    # What the end writes is seen written anew.
    rm -f "$stage/kestrin.pref"
    if [ -n "$dialog" ]; then
      wait_for_window "$dialog" 20 || fail "$dialog did not open"
      # A dialog up refuses the end at once, asking nothing, and stays up;
      # once it is closed (Escape) the next end goes on.
      end_session "wineboot-$state.log" && fail "the session end went on with $dialog up"
      refused_by_host "wineboot-$state.log"
      kill -0 "$demo_pid" 2>/dev/null || fail "the host ended after it refused the session end"
      ! close_question >/dev/null || fail "the session end asked over $dialog"
      wait_for_window "$dialog" 1 || fail "the refused session end closed $dialog"
      [ ! -e "$stage/kestrin.pref" ] || fail "the refused session end wrote kestrin.pref"
      press_keys Escape
      wait_for_window_gone "$dialog" 40 || fail "Escape left $dialog up for 20 s"
    fi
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
  # await_close_question what: waits for the close warning that `what`
  # brings (at most 20 s, the host running): its window and the point of
  # "Don'"'"'t Save".
  await_close_question() {
    question=
    for _ in $(seq 40); do
      question=$(close_question) && break
      kill -0 "$demo_pid" 2>/dev/null || fail "the host ended where $1 was to ask"
      sleep 0.5
    done
    [ -n "$question" ] || fail "$1 did not ask to save the changed job"
    read -r window x y <<<"$question"
  }
  # question_answered what: the question has gone after its answer `what`
  # (at most 20 s).
  question_answered() {
    wait_for_window_gone "^Zelvik Kestrin Plus\$" 40 || fail "the question was still up 20 s after $1"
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
    await_close_question "Alt+F4"
    sleep 1
    end_session "wineboot-$state.log" && fail "the session end went on while the close asked"
    refused_by_host "wineboot-$state.log"
    [ "$(questions_shown)" = 1 ] || fail "$(questions_shown) questions shown after the session end"
    [ ! -e "$stage/kestrin.pref" ] || fail "the refused session end wrote kestrin.pref"
    case $state in
      cancel)
        xdotool mousemove --window "$window" $((x + 82)) "$y" click 1
        question_answered Cancel
        kill -0 "$demo_pid" 2>/dev/null || fail "the host ended after Cancel"
        job_as_it_was
        # The job still changed: a later close asks again.
        main_keys alt+F4
        await_close_question "Alt+F4 after Cancel"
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
  # The pixels of the Stop button, disabled while no job runs, as a digest.
  stop_button() { import -window "$main" -crop 80x20+145+354 +repage -strip png:- | md5sum; }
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
    idle=$(stop_button)
    xdotool mousemove --window "$main" 64 364 click 1    # Encode
    # The run has started once Stop is drawn enabled.
    for _ in $(seq 40); do [ "$(stop_button)" != "$idle" ] && break; sleep 0.5; done
    [ "$(stop_button)" != "$idle" ] || fail "Encode started no run: Stop was still disabled 20 s after it"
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

  # enter_loop loop: opens the loop of the system'"'"'s, the File menu or the
  # move loop (the system menu'"'"'s Move, then the window follows the pointer).
  enter_loop() {
    case $1 in
      menu)
        main_keys alt+f
        wait_for_popup kshost || fail "Alt+F showed no menu in 10 s";;
      move)
        main_keys alt+space
        wait_for_popup kshost || fail "Alt+Space showed no system menu in 10 s"
        press_keys m
        move_by_pointer "$main" || fail "Alt+Space, Move started no move loop: the window did not follow the pointer in 10 s";;
    esac
  }
  # The session end started in the loop must return refused by the host'"'"'s
  # windows, no question shown meanwhile nor left after, the host still
  # running once the end has its answers, and the menus closed.
  refused_in_loop() {
    while kill -0 "$ender" 2>/dev/null; do
      [ "$(questions_shown)" = 0 ] || fail "the session end asked inside the loop (the question takes no click there)"
      sleep 0.25
    done
    session_end_returned
    [ "$ended" != 0 ] || fail "the session end went on inside the loop"
    refused_by_host "$ender_log"
    kill -0 "$demo_pid" 2>/dev/null || fail "the host ended after it refused the session end"
    [ "$(questions_shown)" = 0 ] || fail "a question showed after the refused session end"
    wait_for_popup_gone kshost || fail "a menu was still open 10 s after the refused session end"
  }
  # A session end with no loop under way asks once; its question is
  # answered by a click `offset` pixels right of Don'"'"'t Save.
  log_off_answered() {
    start_session_end "$1"
    await_close_question "the session end"
    [ "$(questions_shown)" = 1 ] || fail "$(questions_shown) questions shown after the session end"
    xdotool mousemove --window "$window" $((x + $2)) "$y" click 1
  }
  for loop in menu move; do
    case $loop in
      menu) fail() { session_fail logoff "with the File menu open: $1"; };;
      move) fail() { session_fail logoff "in the move loop: $1"; };;
    esac
    start_with_changed_job
    enter_loop "$loop"
    start_session_end "wineboot-$loop.log"
    refused_in_loop
    import -window root "$ostrel_build/logoff-refused-$loop.png"
    [ ! -e "$stage/kestrin.pref" ] || fail "the refused session end wrote kestrin.pref"
    job_as_it_was
    log_off_answered "wineboot-$loop-cancel.log" 82
    session_end_returned
    [ "$ended" != 0 ] || fail "the session end went on after Cancel"
    question_answered "Cancel"
    kill -0 "$demo_pid" 2>/dev/null || fail "the host ended after Cancel"
    job_as_it_was
    log_off_answered "wineboot-$loop-dontsave.log" 0
    host_exits "Don'"'"'t Save"
    session_end_returned
    [ "$ended" = 0 ] || fail "the session end failed with exit code $ended after Don'"'"'t Save"
    ! grep -q "terminating process" "$work/$ender_log" ||
      fail "the host ran on after the end was told, and the session end terminated it"
    job_as_it_was
    [ -s "$stage/kestrin.pref" ] || fail "the host ended without writing kestrin.pref"
  done
  wineserver -k' "$common" "$work"
echo "logoff session: idle, and once About, Preferences or the Open Job File dialog (which refused it, asking nothing) has closed, the session end ends the host with exit code 0 and kestrin.pref written; with the close's question up it is refused without a second question, and Cancel, Don't Save and Save each stand; so do Cancel and OK with \"Job Still Encoding\" up; in the File menu and in the move loop it is refused at once with no question, and the question of a later one takes the clicks on Cancel and Don't Save"
