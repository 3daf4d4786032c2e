#!/usr/bin/env bash
# The end of the user's session as Wine's session end runs it (wineboot
# --end-session: WM_QUERYENDSESSION and then WM_ENDSESSION to every window
# of the program at once), with the encoder idle and with About, Preferences
# and the Open Job File dialog left open: each time the host must end by
# itself with exit code 0 once the end is told (not be terminated by the
# session's end), having written kestrin.pref anew, and the session's end
# must return. The one job is unchanged, so nothing is asked.
# Usage: run-logoff-session.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-28}"
begin_encoder_demo logoff
demo_news_job 20000
demo_default_jobs

on_display "$display" bash -c '
  source "$0"; work=$1
  cd "$work"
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
    # host has gone), however long a loaded machine takes. A host still
    # there after its last WM_ENDSESSION is terminated by it, with exit code
    # 0 too: its trace tells.
    WINEDEBUG=trace+wineboot wineboot --end-session 2> "$work/wineboot.log" ||
      fail "the session end failed with exit code $?"
    host_ended || fail "the host ended with exit code $host_code"
    ! grep -q "terminating process" "$work/wineboot.log" ||
      fail "the host ran on after the end was told, and the session end terminated it"
    [ -s "$stage/kestrin.pref" ] || fail "the host ended without writing kestrin.pref"
  done
  wineserver -k' "$common" "$work"
echo "logoff session: idle and with About, Preferences or the Open Job File dialog open, the session end ends the host with exit code 0 and kestrin.pref written"
