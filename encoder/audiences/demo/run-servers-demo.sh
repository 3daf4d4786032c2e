#!/usr/bin/env bash
# The server destination, server template and Add Capture windows of
# layouts/kestrin.xml on a virtual display, each opened by the encoder's own
# product as the host's first layout (-layout), since the main window's
# "Add Server..." does not open window type 2 yet. On the server window it
# types a stream name and a server address (OK becomes available) and
# switches the type to a single-password push server (ports 30001 to 30020);
# screenshots in build/servers-{destination,destination-typed,templates,capture}.png.
# Usage: run-servers-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-26}"
work="$ostrel_build/servers-demo"
rm -rf "$work" "$ostrel_build"/servers-*.png
mkdir -p "$work"

xvfb-run -n "$display" -s "-screen 0 1280x1024x24" bash -c '
  source "$0"; build=$1; work=$2
  cd "$work"
  wineboot >/dev/null 2>&1 </dev/null
  open_layout() {
    wine "$stage/bin/kshost.exe" -hostconfig "$(wine_path "$ostrel_top/layouts/kestrin.cfg")" \
      -x "$(wine_path "$ostrel_top/layouts/kestrin.xml")" -layout "$1" > "$work/host-$1.log" 2>&1 &
    demo_pid=$!
    wait_for_window "$2" 60 || true
    sleep 3
    window=$(xdotool search --onlyvisible --name "$2" | head -1)
  }
  close_layout() { kill "$demo_pid" 2>/dev/null || true; sleep 1; wineserver -k || true; sleep 1; }
  click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }

  open_layout serverdestination "Server Destination"
  import -window root "$build/servers-destination.png"
  click 250 23; xdotool type --delay 40 "live"; xdotool key Tab; sleep 0.5
  click 250 143; xdotool type --delay 40 "relay.example"; xdotool key Tab; sleep 0.5
  click 250 113; xdotool key Down; xdotool key Return; sleep 1
  import -window root "$build/servers-destination-typed.png"
  close_layout

  open_layout ServerTemplate "Server Templates"
  import -window root "$build/servers-templates.png"
  close_layout

  open_layout AddCapture "Add Capture"
  import -window root "$build/servers-capture.png"
  close_layout' "$common" "$ostrel_build" "$work"

for shot in destination destination-typed templates capture; do
  [ -s "$ostrel_build/servers-$shot.png" ] || { echo "servers demo: no screenshot $shot"; exit 1; }
done
echo "servers demo: screenshots in $ostrel_build/servers-{destination,destination-typed,templates,capture}.png"
