#!/usr/bin/env bash
# A tool started through scripts/wine without a display, as from a second
# terminal, while the encoder runs in the same Wine prefix on the display:
# kvinfo without a file, which prints its usage and ends with exit code 2.
# scripts/wine must end with it and give its exit code while the encoder
# still runs, and the encoder must go on and end by File > Exit with exit
# code 0.
# Usage: run-tool-session.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-53}"
begin_encoder_demo tool
demo_default_jobs

on_display "$display" bash -c '
  source "$0"; top=$1; work=$2; stage=$3
  cd "$work"
  fail() { session_fail tool "$1"; }
  start_encoder
  find_main_window 80 || fail "the main window did not show"
  env -u DISPLAY bash "$top/scripts/wine" "$stage/bin/kvinfo.exe" >"$work/tool.txt" 2>&1 &
  tool=$!
  for _ in $(seq 120); do kill -0 "$tool" 2>/dev/null || break; sleep 0.5; done
  if kill -0 "$tool" 2>/dev/null; then
    kill "$tool"
    wait "$tool" || true
    fail "scripts/wine still ran 60 s after starting kvinfo, beside the encoder (it printed: $(paste -sd " " "$work/tool.txt"))"
  fi
  code=0
  wait "$tool" || code=$?
  [ "$code" = 2 ] || fail "scripts/wine ended with exit code $code where kvinfo ends with 2 (it printed: $(paste -sd " " "$work/tool.txt"))"
  grep -q "usage: kvinfo" "$work/tool.txt" || fail "kvinfo through scripts/wine printed no usage: $(paste -sd " " "$work/tool.txt")"
  kill -0 "$demo_pid" 2>/dev/null || fail "the encoder ended beside the tool"
  exit_encoder
  wineserver -k' "$common" "$ostrel_top" "$work" "$stage"
check_faults "tool session"
echo "tool session: scripts/wine ended with kvinfo beside the running encoder, which then ended by File > Exit"
