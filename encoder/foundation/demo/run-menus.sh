#!/usr/bin/env bash
# Opens layouts/stag-menus.xml in the host with the demo product on a virtual
# display, adds three items to the "Recent" menus of a popup menu and of the
# menu bar, renames the first and removes the last with the real mouse,
# opens both menus with the real mouse and keyboard and chooses their first
# item, and checks what the "Main" manager heard and the items it read back.
# Leaves screenshots of the open menus in build/stag-menus.png and
# build/stag-menus-bar.png.
# Usage: run-menus.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")" && pwd)/demo-common.sh"
source "$common"
display="${1:-21}"
stage_demo_config
log="$ostrel_build/stag-menus.log"
shot="$ostrel_build/stag-menus.png"
bar="$ostrel_build/stag-menus-bar.png"
rm -f "$log" "$log.open" "$shot" "$bar"
export KESTRIN_DEMO_LOG=$(wine_path "$log")

on_display "$display" bash -c '
  source "$0"; shot=$1 bar=$2 log=$3
  start_demo_host "layouts\\stag-menus.xml" "Encoder menus"
  # The window lies at the top left; points are taken from its client area,
  # below the title and the menu bar.
  client_top=42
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
  # Open the "Recent" menu of the menu bar and choose its first item.
  xdotool mousemove 26 33; xdotool click 1; sleep 0.8
  import -window root "$bar"
  xdotool key Down; sleep 0.4
  xdotool key Return; sleep 0.8
  # What the manager heard until here: the close'"'"'s Alt opens the menu bar.
  cp "$log" "$log.open"
  close_demo_host "Encoder menus"
  wineserver -k' "$common" "$shot" "$bar" "$log"

check_faults menus
# Each opening of the popup menu builds its items anew, and with them their
# actors, which register again and leave as the menu closes: registrations
# and the items' leaving are left out of the check. A
# live item of the menu bar keeps the role it was added with when the manager
# renames it.
expected="ButtonClicked AddItem
Items: Clip 1
Bar items: Clip 1
ButtonClicked AddItem
Items: Clip 1, Clip 2
Bar items: Clip 1, Clip 2
ButtonClicked AddItem
Items: Clip 1, Clip 2, Clip 3
Bar items: Clip 1, Clip 2, Clip 3
ButtonClicked RenameItem
Items: Renamed clip, Clip 2, Clip 3
Bar items: Renamed clip, Clip 2, Clip 3
ButtonClicked RemoveItem
Items: Renamed clip, Clip 2
Bar items: Renamed clip, Clip 2
MenuOpening
MenuItemChosen Renamed clip
MenuOpening
MenuItemChosen Clip 1"
heard=$(tr -d '\r' < "$log.open" | grep -v -e '^RegisterActor ' -e '^UnregisterActor MenuActor$' || true)
if [ "$heard" != "$expected" ]; then
  echo "menus: the manager heard:"; tr -d '\r' < "$log"; exit 1
fi
echo "menus: the manager changed both menus and heard their first items chosen; screenshots in $shot and $bar"
