#!/usr/bin/env bash
# The server destination and server template windows of the encoder, driven
# through its main window on a virtual display, and the Add Capture window of
# layouts/kestrin.xml, which no command of the main window opens: the demo
# runs the encoder a second time on a copy of the layout document in its
# folder whose Add Capture definition is named "About", so that Help > About
# opens it over the main window. The job has an input file and an advanced
# push server; server templates go to the staged program's "servers" folder,
# empty at the start and removed at the end. Message boxes show and are
# answered with Enter. Without a window manager Wine takes two seconds to
# withdraw a hidden window: the demo waits until a closed window is gone.
#   - Add Server... opens the server destination window: a single-password
#     push server with ports 30020 to 30001 shows "Invalid Port Range" and
#     the window stays; with 30001 to 30020 and a password, the Templates
#     menu offers "Add to List", which stores the template "Relay" (then
#     "Name In Use", disabled, with "Relay" under "Use Template"), and OK
#     closes the window and adds the server to the job's outputs, " Ready";
#   - Tools > Server Templates... lists "Relay"; renamed "Relay Two" with
#     Apply, only "Relay Two.ctsd" is left in the folder;
#   - "Edit Output" of the output tray's menu on the job's first output opens
#     it in the server destination window; renamed "Origin", its Advanced
#     Push Settings opened and cancelled, OK closes the window and the
#     saved job holds "Origin" in the first place, "Relay" after it;
#     encoding the job, both rows read " Broadcasting...";
#   - the Add Capture window lists "None" and the stand-in's devices; OK is
#     enabled once the ticked video list has a device, and the saved job's
#     input is then a capture input of that device.
# Checks the template files, the saved job file and the screenshots,
# build/servers-*.png.
# Usage: run-servers-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-26}"
begin_encoder_demo servers
rm -rf "$stage/servers"
mkdir -p "$stage/servers"
demo_media clip.avi 4000
wine "$stage/bin/kvjob.exe" "$(wine_path "$work/live.ctjf")" --input "$(wine_path "$work/clip.avi")" --server push=10.1.2.3
demo_default_jobs

export OSTREL_UNATTENDED=0
on_display "$display" bash -c '
  source "$0"; build=$1; work=$2
  cd "$work"
  shot() { sleep 1; import -window root "$build/servers-$1.png"; }
  # Clicks at a place of a window; keys and texts go where the focus is.
  click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.7; }
  # Empties an edit field of a window and types the text into it.
  retype() { click "$1" "$2" "$3"; xdotool key --repeat 24 --delay 15 BackSpace Delete; xdotool type --delay 40 "$4"; sleep 0.3; }
  window_named() { wait_for_window "$1" || true; sleep 1; xdotool search --onlyvisible --name "$1" | head -1; }
  # Answers a message box with Enter.
  answer() { sleep 1; xdotool key Return; sleep 1; }
  # Waits until no window of the name shows; one that stays is a fault.
  gone() { wait_for_window_gone "$1" || fault "$2: the window \"$1\" stayed open"; }
  # Saves the job with the main window'"'"'s Save button.
  save_job() { click "$main" 734 124; sleep 2; }

  wine "$stage/bin/kshost.exe" -hostconfig "$(wine_path "$ostrel_top/layouts/kestrin.cfg")" \
    -x "$(wine_path "$ostrel_top/layouts/kestrin.xml")" -JOBFILE "$(wine_path "$work/live.ctjf")" \
    > "$work/host.log" 2>&1 &
  demo_pid=$!
  wait_for_main_window 90

  # Add Server... for the job: a single-password push server, ports the
  # wrong way round.
  click "$main" 120 77
  click "$main" 734 430
  dest=$(window_named "Server Destination")
  retype "$dest" 250 23 "live"
  retype "$dest" 250 87 "Relay"
  retype "$dest" 250 147 "relay.example"
  click "$dest" 250 117; xdotool key Down Return; sleep 1
  retype "$dest" 165 237 "30020"
  retype "$dest" 275 237 "30001"
  shot destination-typed
  click "$dest" 244 421
  shot port-range
  answer
  # The right way round, with a password; the template menu stores it.
  retype "$dest" 165 237 "30001"
  retype "$dest" 275 237 "30020"
  retype "$dest" 250 327 "secret"
  click "$dest" 180 54
  shot add-to-list
  click "$dest" 172 73
  click "$dest" 180 54
  xdotool mousemove --window "$dest" 178 101; sleep 1.5
  shot name-in-use
  xdotool key Escape; sleep 0.5; xdotool key Escape; sleep 1
  # The mouse rests on OK before the click: the menu had it until then.
  xdotool mousemove --window "$dest" 244 421; sleep 0.5
  click "$dest" 244 421
  gone "Server Destination" "Add Server OK"
  shot added

  # Tools > Server Templates...: "Relay", renamed and applied.
  click "$main" 165 11
  click "$main" 196 69
  templates=$(window_named "Server Templates")
  shot templates
  retype "$templates" 472 23 "Relay Two"
  shot templates-renamed
  click "$templates" 402 357
  shot templates-applied
  ls "$stage/servers" > "$work/templates-after-apply.txt"
  click "$templates" 470 357
  gone "Server Templates" "Server Templates OK"

  # Edit... on the first output: its server in the window, renamed.
  xdotool mousemove --window "$main" 165 442 click 3; sleep 1
  xdotool key Down Down Down Return
  dest=$(window_named "Server Destination")
  shot edit
  retype "$dest" 250 87 "Origin"
  # Its advanced settings, opened and cancelled: kept hidden, they must not
  # keep the host alive at File > Exit.
  click "$dest" 60 421
  advanced=$(window_named "Advanced Push Settings")
  if [ -n "$advanced" ]; then
    shot advanced
    click "$advanced" 375 313
    gone "Advanced Push Settings" "Advanced Push Settings Cancel"
  else
    fault "Advanced... opened no Advanced Push Settings window"
  fi
  xdotool mousemove --window "$dest" 244 421; sleep 0.5
  click "$dest" 244 421
  gone "Server Destination" "Edit Output OK"
  shot edited
  save_job
  cp live.ctjf edited.ctjf
  # Encoding: the servers broadcast.
  click "$main" 64 364
  sleep 1
  shot encoding
  # Stop, then File > Exit.
  click "$main" 184 364
  exit_encoder
  wineserver -k || true
  sleep 1

  # Help > About (the menu'"'"'s last item) opens the Add Capture window here.
  sed -e "s/<layoutdefinition name=\"About\">/<layoutdefinition name=\"AboutWindow\">/" \
      -e "s/<layoutdefinition name=\"AddCapture\">/<layoutdefinition name=\"About\">/" \
      -e "s|<images folder=\"images/|<images folder=\"../../layouts/images/|" \
      "$ostrel_top/layouts/kestrin.xml" > capture.xml
  wine "$stage/bin/kshost.exe" -hostconfig "$(wine_path "$ostrel_top/layouts/kestrin.cfg")" \
    -x "$(wine_path "$work/capture.xml")" -JOBFILE "$(wine_path "$work/live.ctjf")" > "$work/host-capture.log" 2>&1 &
  demo_pid=$!
  wait_for_main_window 90
  click "$main" 120 77
  click "$main" 202 11
  xdotool key Up Return
  capture=$(window_named "Add Capture")
  shot capture
  # The video list open: "None" and the stand-in'"'"'s cameras.
  click "$capture" 260 86
  shot capture-devices
  xdotool key Down Return; sleep 1
  xdotool mousemove --window "$capture" 60 180; sleep 0.5
  shot capture-ok
  click "$capture" 290 168
  gone "Add Capture" "Add Capture OK"
  shot capture-added
  save_job
  exit_encoder
  wineserver -k || true' "$common" "$ostrel_build" "$work"

rm -rf "$stage/servers"
fail=0
for shot in destination-typed port-range add-to-list name-in-use added templates templates-renamed \
    templates-applied edit advanced edited encoding capture capture-devices capture-ok capture-added; do
  [ -s "$ostrel_build/servers-$shot.png" ] || { echo "servers demo: no screenshot $shot"; fail=1; }
done
[ "$(cat "$work/templates-after-apply.txt" 2>/dev/null)" = "Relay Two.ctsd" ] ||
  { echo "servers demo: after the rename the folder holds: $(cat "$work/templates-after-apply.txt" 2>/dev/null)"; fail=1; }
if [ -s "$OSTREL_DEMO_FAULTS" ]; then
  sed 's/^/servers demo: /' "$OSTREL_DEMO_FAULTS"
  fail=1
fi
# The destinations' names in the saved job, in order (a destination holds its
# name twice).
names() {
  grep -A2 'name="name"' "$1" | sed -n 's/.*value="\(.*\)".*/\1/p' | grep -x -e Origin -e Relay -e 10.1.2.3 | uniq |
    tr '\n' ' '
}
[ "$(names "$work/edited.ctjf" 2>/dev/null)" = "Origin Relay " ] ||
  { echo "servers demo: after the edit the job's servers are: $(names "$work/edited.ctjf" 2>/dev/null)"; fail=1; }
grep -q 'value="captureInput"' "$work/live.ctjf" && grep -q 'value="Stand-in Camera"' "$work/live.ctjf" ||
  { echo "servers demo: the saved job has no capture input of the stand-in's camera"; fail=1; }
[ "$fail" = 0 ] && echo "servers demo: passed; screenshots in build/servers-*.png"
exit "$fail"
