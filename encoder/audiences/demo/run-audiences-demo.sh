#!/usr/bin/env bash
# Opens layouts/kestrin.xml in the host with the audience demo product on a
# virtual display, twice, over an empty template folder.
# First run, the audience template window: Duplicate on the empty list makes
# "Audience" (34 kbps), Apply writes Audience.ctad; Duplicate makes "Copy of
# Audience", renamed "Broadband" with a total of 300 kbps, Apply writes
# Broadband.ctad; an edit of "Audience" then Cancel leave both files byte for
# byte. Second run, the audience window beside it on a copy of "Audience":
# the 20 kbps codec chosen for music with video, a total of 1 kbps typed
# rises to 21 kbps, the title gains "*"; the advanced sub-window restores its
# defaults (a latency of 4 s, key frames every 10 s); "Save as Template"
# stores the audience (the "*" goes), OK hands the edit to the product.
# Screenshots in build/audiences-{1,2,3,4,5,6}.png.
# Usage: run-audiences-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-24}"
cp "$ostrel_top/encoder/audiences/demo/kshost-audiences.cfg" "$stage/bin/kshost-audiences.cfg"
folder="$ostrel_build/audiences-demo"
log="$ostrel_build/audiences-demo.log"
rm -rf "$folder" "$log" "$ostrel_build"/audiences-*.png "$ostrel_build"/audiences-*.txt "$stage/kestrin.pref"
mkdir -p "$folder"

on_display "$display" bash -c '
  source "$0"; build=$1; folder=$2; log=$3
  options=(-audiences "$(wine_path "$folder")" -demolog "$(wine_path "$log")")
  # Clicks at a point of the window named by $window (client coordinates).
  click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
  # Replaces the text of the edit at (x, y) and leaves it with Tab.
  retype() { click "$1" "$2"; xdotool key End; xdotool key --repeat 30 BackSpace; xdotool type --delay 60 "$3"; xdotool key Tab; sleep 0.5; }
  checksums() { (cd "$folder" && md5sum ./*.ctad 2>/dev/null); }
  # The window title once it reads `wanted` (a few seconds at most), else as it is.
  title() {
    local name
    for _ in $(seq 10); do name=$(xdotool getwindowname "$window"); [ "$name" = "$1" ] && break; sleep 0.5; done
    echo "$name"
  }

  # The template window over the empty folder.
  start_demo_host "layouts\\kestrin.xml" "Audience Templates" kshost-audiences.cfg "${options[@]}"
  window=$(xdotool search --onlyvisible --name "Audience Templates" | head -1)
  import -window root "$build/audiences-1.png"
  click 54 361                 # Duplicate: the default "Audience"
  click 618 429                # Apply
  click 54 361                 # Duplicate: "Copy of Audience"
  retype 516 23 "Broadband"
  retype 505 101 "300"
  click 618 429                # Apply
  import -window root "$build/audiences-2.png"
  checksums > "$build/audiences-applied.md5"
  click 92 41                  # the row of "Audience"
  retype 505 101 "50"
  import -window root "$build/audiences-3.png"
  click 552 429                # Cancel
  checksums > "$build/audiences-cancelled.md5"
  close_demo_splash

  # Both windows: the audience window edits a copy of "Audience".
  start_demo_host "layouts\\kestrin.xml" "Audience Settings" kshost-audiences.cfg "${options[@]}"
  window=$(xdotool search --onlyvisible --name "Audience Settings" | head -1)
  click 232 351                # the codec list of music with video
  xdotool key Down Return; sleep 0.5
  retype 218 77 "1"
  import -window root "$build/audiences-4.png"
  title "Audience Settings - Audience*" > "$build/audiences-title-edited.txt"
  click 60 397                 # Advanced...: the sub-window, built on first use
  wait_for_window "Advanced Audience Settings" || true
  audience=$window
  window=$(xdotool search --onlyvisible --name "Advanced Audience Settings" | head -1)
  click 82 123                 # Restore Defaults
  sleep 1
  import -window root "$build/audiences-5.png"
  click 52 163                 # OK
  window=$audience
  click 179 397                # Save as Template
  import -window root "$build/audiences-6.png"
  title "Audience Settings - Audience" > "$build/audiences-title-saved.txt"
  click 275 397                # OK
  sleep 0.5
  close_demo_splash
  wineserver -k' "$common" "$ostrel_build" "$folder" "$log"

check_faults "audiences demo"
fail() { echo "audiences demo: $*"; exit 1; }
[ -s "$folder/Audience.ctad" ] || fail "Apply did not write Audience.ctad"
[ -s "$folder/Broadband.ctad" ] || fail "Apply did not write Broadband.ctad"
cmp -s "$ostrel_build/audiences-applied.md5" "$ostrel_build/audiences-cancelled.md5" ||
  fail "Cancel changed the template files"
grep -qx "Audience Settings - Audience\*" "$ostrel_build/audiences-title-edited.txt" ||
  fail "the title of the edited audience is not marked: $(cat "$ostrel_build/audiences-title-edited.txt")"
grep -qx "Audience Settings - Audience" "$ostrel_build/audiences-title-saved.txt" ||
  fail "the title kept its mark after Save as Template: $(cat "$ostrel_build/audiences-title-saved.txt")"
# The product writes its lines with CR LF.
notices=$(tr -d '\r' < "$log")
grep -qx "templates applied 1" <<<"$notices" || fail "the second Apply was not told to the product"
grep -qx "edited 0 21 kbps" <<<"$notices" || fail "OK did not hand the edited audience to the product"
grep -qx "template saved 21 kbps, latency 4.0 s" <<<"$notices" ||
  fail "the saved template does not hold the advanced defaults"
echo "$notices"
echo "audiences demo: templates made, applied and kept on Cancel; the audience's total rose to the floor and" \
  "was saved and accepted; screenshots in $ostrel_build/audiences-{1,2,3,4,5,6}.png"
