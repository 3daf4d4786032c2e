#!/usr/bin/env bash
# Plays a generated 10-second clip in a window through the editor's preview
# controller and the playback-engine stand-in on a virtual display, leaves a
# screenshot taken while it plays in build/preview-demo.png, and checks that
# the video size came from the clip and playback stopped at its end. Then it
# plays a second of clips named outside the ANSI code page, one beside its
# best-fit twin ("kO.kv" for "kΩ.kv", of another picture size), which must
# be the one left alone.
# Usage: run-preview-demo.sh [display number]
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/../../../encoder/foundation/demo/demo-common.sh"
display="${1:-23}"
clip="$ostrel_build/preview-demo.kv"
out="$ostrel_build/preview-demo.log"
shot="$ostrel_build/preview-demo.png"
names="$ostrel_build/preview-demo-names"
rm -rf "$clip" "$out" "$shot" "$names"
mkdir -p "$names"

on_display "$display" bash -c '
  stage=$0 clip=$1 out=$2 shot=$3
  wine "$stage/bin/kvgen.exe" "$clip" 10000 video/x-qv-tavivideo,40,1400,25,TV10:352x288 audio/x-qv-taviaudio,100,600,1
  wine "$stage/bin/previewplay.exe" "$clip" >"$out" 2>/dev/null &
  player=$!
  sleep 5
  import -window root "$shot"
  wait "$player"
  cd "$4"
  wine "$stage/bin/kvgen.exe" kO.kv 3000 video/x-qv-tavivideo,40,1400,25,TV10:160x120
  md5sum kO.kv >twin.md5
  for name in клип.kv kΩ.kv; do
    wine "$stage/bin/kvgen.exe" "$name" 3000 video/x-qv-tavivideo,40,1400,25,TV10:176x144
    wine "$stage/bin/previewplay.exe" "$name" 0 1000 >"$name.log" 2>&1
  done
  wineserver -k' "$stage" "$(wine_path "$clip")" "$out" "$shot" "$names"

cat "$out"
grep -q "^video size 352x288" "$out" && grep -q "^stopped at 9990" "$out" || { echo "run-preview-demo: the clip did not play at its size to its end" >&2; exit 1; }
for name in клип.kv kΩ.kv; do
  grep -q "^video size 176x144" "$names/$name.log" && grep -qE "^stopped at (9[0-9]{2}|1000)\b" "$names/$name.log" ||
    { echo "run-preview-demo: $name did not play its first second at its size: $(tr '\n' ' ' <"$names/$name.log")" >&2; exit 1; }
done
(cd "$names" && md5sum --check --quiet twin.md5) || { echo "run-preview-demo: kΩ.kv was written over its twin kO.kv" >&2; exit 1; }
[ "$(ls "$names" | LC_ALL=C sort | tr '\n' ' ')" = "kO.kv kΩ.kv kΩ.kv.log twin.md5 клип.kv клип.kv.log " ] ||
  { echo "run-preview-demo: the clips named outside the code page left other files: $(ls "$names" | tr '\n' ' ')" >&2; exit 1; }
echo "screenshot: $shot"
