#!/usr/bin/env bash
# Opens layouts/stag-demo.xml in the host with the demo product on a virtual
# display, clicks its buttons and its toggle with the real mouse, and checks
# that the "Main" manager heard them in order. Leaves a screenshot in
# build/stag-demo.png. Usage: run-demo.sh [display number]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/env.sh"
cd "$ostrel_top"
display="${1:-21}"
stage="$ostrel_build/x86_64-w64-mingw32/stage"
cp "$here/kshost-demo.cfg" "$stage/bin/kshost-demo.cfg"
log="$ostrel_build/stag-demo.log"
shot="$ostrel_build/stag-demo.png"
rm -f "$log" "$shot"
# Wine sees the Unix root as drive Z:. (winepath would start a Wine server
# outside the virtual display.)
export KESTRIN_DEMO_LOG="Z:${log//\//\\}"

xvfb-run -n "$display" -s "-screen 0 1024x768x24" bash -c '
  stage=$0 shot=$1
  wine "$stage/bin/kshost.exe" -hostconfig "build\\x86_64-w64-mingw32\\stage\\bin\\kshost-demo.cfg" -x "layouts\\stag-demo.xml" &
  pid=$!
  for _ in $(seq 60); do
    xdotool search --onlyvisible --name "Encoder" >/dev/null 2>&1 && break
    sleep 0.5
  done
  sleep 2
  # The window lies at the top left: Start, Stop, then Archive twice.
  for point in "66 77" "178 77" "290 77" "290 77"; do
    xdotool mousemove $point click 1
    sleep 0.7
  done
  import -window root "$shot"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  wineserver -k' "$stage" "$shot"

expected="RegisterActor StartButton
RegisterActor StopButton
RegisterActor ArchiveCheck
ButtonClicked StartButton
ButtonClicked StopButton
StateChanged 1 ArchiveCheck
StateChanged 0 ArchiveCheck"
heard=$(tr -d '\r' < "$log")
if [ "$heard" != "$expected" ]; then
  echo "demo: the manager heard:"; echo "$heard"; exit 1
fi
echo "demo: the manager heard every control in order; screenshot in $shot"
