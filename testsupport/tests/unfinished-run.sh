#!/usr/bin/env bash
# scripts/lane-test fails a program that ends with exit code 0 without the
# test report its test framework writes once its last test has run, as a
# test program does whose Wine session ended under it. The program here is
# Wine's command prompt, which ends at once and writes no report.
set -uo pipefail
lane_test="$(dirname "$0")/../../scripts/lane-test"
unset OSTREL_TEST_LANES
check() {
  local expected=$1 message=$2
  shift 2
  local output status=0
  output=$(bash "$lane_test" "$@" 2>&1) || status=$?
  if (( status != expected )) || [[ "$output" != *"$message"* ]]; then
    echo "unfinished-run: lane-test $* ended with $status (expected $expected) and printed: $output" >&2
    exit 1
  fi
}
check 1 "cmd.exe ended with exit code 0 before its tests had all run" cmd.exe /c exit 0
check 3 "" cmd.exe /c exit 3
echo "unfinished-run: passed"
