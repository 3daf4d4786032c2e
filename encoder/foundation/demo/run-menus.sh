#!/usr/bin/env bash
# Opens layouts/stag-menus.xml in the host with the demo product on a virtual
# display, adds three items to the "Recent" menu, renames the first and
# removes the last with the real mouse, opens the menu with the real mouse
# and keyboard and chooses the renamed item, and checks what the "Main"
# manager heard and the items it read back. Leaves a screenshot of the open
# menu in build/stag-menus.png.
# Usage: run-menus.sh [display number]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/env.sh"
cd "$ostrel_top"
display="${1:-21}"
stage="$ostrel_build/x86_64-w64-mingw32/stage"
cp "$here/kshost-demo.cfg" "$stage/bin/kshost-demo.cfg"
log="$ostrel_build/stag-menus.log"
shot="$ostrel_build/stag-menus.png"
rm -f "$log" "$shot"
# Wine sees the Unix root as drive Z:.
export KESTRIN_DEMO_LOG="Z:${log//\//\\}"

xvfb-run -n "$display" -s "-screen 0 1024x768x24" bash -c '
  stage=$0 shot=$1
  wine "$stage/bin/kshost.exe" -hostconfig "build\\x86_64-w64-mingw32\\stage\\bin\\kshost-demo.cfg" -x "layouts\\stag-menus.xml" &
  pid=$!
  for _ in $(seq 60); do
    xdotool search --onlyvisible --name "Encoder menus" >/dev/null 2>&1 && break
    sleep 0.5
  done
  sleep 2
  # The window lies at the top left; points are taken from its client area.
  at() { xdotool mousemove $(($1 + 4)) $(($2 + 23)); }
  press() { at "$1" "$2"; xdotool click 1; sleep 0.7; }
  # Add three items, rename the first, remove the last.
  for point in "62 54" "62 54" "62 54" "174 54" "286 54"; do
    press $point
  done
  # Open the menu, step into "Recent" and show its items.
  press 62 97
  xdotool key Down; sleep 0.4
  xdotool key Right; sleep 0.8
  import -window root "$shot"
  # Choose the first item: the renamed one.
  xdotool key Return; sleep 0.8
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  wineserver -k' "$stage" "$shot"

# Each opening builds the menu items anew, and with them their actors,
# which register again: registrations are left out of the check.
expected="ButtonClicked AddItem
Items: Clip 1
ButtonClicked AddItem
Items: Clip 1, Clip 2
ButtonClicked AddItem
Items: Clip 1, Clip 2, Clip 3
ButtonClicked RenameItem
Items: Renamed clip, Clip 2, Clip 3
ButtonClicked RemoveItem
Items: Renamed clip, Clip 2
MenuOpening
MenuItemChosen Renamed clip"
heard=$(tr -d '\r' < "$log" | grep -v '^RegisterActor ' || true)
if [ "$heard" != "$expected" ]; then
  echo "menus: the manager heard:"; tr -d '\r' < "$log"; exit 1
fi
echo "menus: the manager changed the menu and heard the renamed item chosen; screenshot in $shot"
