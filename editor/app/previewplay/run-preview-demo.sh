#!/usr/bin/env bash
# Plays a generated 10-second clip in a window through the editor's preview
# controller and the playback-engine stand-in on a virtual display, leaves a
# screenshot taken while it plays in build/preview-demo.png, and checks that
# the video size came from the clip and playback stopped at its end.
# Usage: run-preview-demo.sh [display number]
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/../../../encoder/foundation/demo/demo-common.sh"
display="${1:-23}"
clip="$ostrel_build/preview-demo.kv"
out="$ostrel_build/preview-demo.log"
shot="$ostrel_build/preview-demo.png"
rm -f "$clip" "$out" "$shot"

on_display "$display" bash -c '
  stage=$0 clip=$1 out=$2 shot=$3
  wine "$stage/bin/kvgen.exe" "$clip" 10000 video/x-qv-tavivideo,40,1400,25,TV10:352x288 audio/x-qv-taviaudio,100,600,1
  wine "$stage/bin/previewplay.exe" "$clip" >"$out" 2>/dev/null &
  player=$!
  sleep 5
  import -window root "$shot"
  wait "$player"
  wineserver -k' "$stage" "$(wine_path "$clip")" "$out" "$shot"

cat "$out"
grep -q "^video size 352x288" "$out" && grep -q "^stopped at 9990" "$out" || { echo "run-preview-demo: the clip did not play at its size to its end" >&2; exit 1; }
echo "screenshot: $shot"
