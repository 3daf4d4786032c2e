#!/usr/bin/env bash
# Opens layouts/stag-prefs.xml in the host with the demo product on a virtual
# display, twice. Before the first run a damaged kestrin.pref is staged: the
# preferences handler must back it up byte for byte and open the window where
# its default "Main" geometry says. The window is then moved and resized with
# the real mouse and closed; the second run must open it where it was left,
# and kestrin.pref must hold that place. Leaves build/stag-prefs-1.png (first
# start), build/stag-prefs-2.png (moved and resized) and build/stag-prefs-3.png
# (second start).
# Usage: run-prefs-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-22}"
stage_demo_config
preferences="$stage/kestrin.pref"
rm -f "$preferences" "$preferences.bak" "$ostrel_build"/stag-prefs-*.png "$ostrel_build/stag-prefs.geometry"
# A file cut short, with CR LF, 0x1A and NUL bytes that a text-mode copy would lose.
printf '<preferences version="0.5">\r\n<applicationState>\x1a\r\n\x00<Main XPosition="5"' > "$preferences"
cp "$preferences" "$ostrel_build/stag-prefs.damaged"

on_display "$display" bash -c '
  source "$0"; build=$1
  # The outer geometry of the window as "x y width height".
  geometry() {
    local id; id=$(xdotool search --onlyvisible --name "Encoder Main" | head -1)
    xdotool getwindowgeometry --shell "$id" | tr "\n" " " |
      sed -E "s/.*X=([0-9-]+) Y=([0-9-]+) WIDTH=([0-9]+) HEIGHT=([0-9]+).*/\1 \2 \3 \4/"
  }
  start_demo_host "layouts\\stag-prefs.xml" "Encoder Main"
  import -window root "$build/stag-prefs-1.png"
  echo "first $(geometry)" > "$build/stag-prefs.geometry"
  # Move and resize it as a window manager would (there is none on the
  # virtual display, so the frame is not drawn and has nothing to drag).
  id=$(xdotool search --onlyvisible --name "Encoder Main" | head -1)
  xdotool windowmove "$id" 240 150; sleep 0.7
  xdotool windowsize "$id" 640 480; sleep 0.7
  import -window root "$build/stag-prefs-2.png"
  echo "moved $(geometry)" >> "$build/stag-prefs.geometry"
  close_demo_host "Encoder Main"
  start_demo_host "layouts\\stag-prefs.xml" "Encoder Main"
  import -window root "$build/stag-prefs-3.png"
  echo "again $(geometry)" >> "$build/stag-prefs.geometry"
  close_demo_host "Encoder Main"
  wineserver -k' "$common" "$ostrel_build"

check_faults "prefs demo"
cat "$ostrel_build/stag-prefs.geometry"
read -r _ x1 y1 w1 h1 < <(sed -n 1p "$ostrel_build/stag-prefs.geometry")
read -r _ x2 y2 w2 h2 < <(sed -n 2p "$ostrel_build/stag-prefs.geometry")
read -r _ x3 y3 w3 h3 < <(sed -n 3p "$ostrel_build/stag-prefs.geometry")
fail() { echo "prefs demo: $*"; exit 1; }
# The default place (0, 0) shows where the window's frame puts its client area.
[ "$w1 $h1" = "858 704" ] || fail "the first start does not have the default size: $w1 $h1"
[ "$x2 $y2 $w2 $h2" = "240 150 640 480" ] || fail "the window was not moved and resized: $x2 $y2 $w2 $h2"
[ "$x3 $y3 $w3 $h3" = "$x2 $y2 $w2 $h2" ] || fail "the second start is at $x3 $y3 $w3 $h3, not $x2 $y2 $w2 $h2"
cmp "$preferences.bak" "$ostrel_build/stag-prefs.damaged" || fail "kestrin.pref.bak differs from the damaged file"
for pair in "XPosition=\"$((x2 - x1))\"" "YPosition=\"$((y2 - y1))\"" "XSize=\"$w2\"" "YSize=\"$h2\""; do
  grep -q "$pair" "$preferences" || fail "kestrin.pref lacks $pair"
done
echo "prefs demo: the window came back where it was left; the damaged file is kept as kestrin.pref.bak;" \
  "screenshots in $ostrel_build/stag-prefs-{1,2,3}.png"
