#!/usr/bin/env bash
# The output settings and audience windows of the encoder on a virtual
# display: the host runs the job engine's product with layouts/kestrin.xml and
# a job of one 320x240 video input and one audience ("Broadband", 300 kbps),
# beside two audience templates in the user's template folder ("Modem" at 56
# kbps and "Broadband"). The demo selects the job and opens "outputs" from the
# Job menu (the title names the job); switches every check box on and off
# (the host must live on); selects "Broadband" (its name is the job's
# audience's: the warning shows and Add is off), adds "Modem" to the job;
# edits the job's first audience (Edit..., the total typed as 420, OK) and
# saves the job, whose file must then hold the new rate; opens the audience
# templates from the Tools menu, changes a rate and cancels (the template
# files must stay byte for byte); closes the window and checks that it is
# gone; File > Exit then ends the host. Screenshots build/outputs-{open,checks,warning,added,audience,edited,
# templates,closed}.png.
# Usage: run-outputs-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
display="${1:-25}"
begin_encoder_demo outputs
# The demo works on templates of its own; the staged defaults (which the
# engine tests read from the same stage) are put back whatever the outcome.
staged_templates="$work/staged-audiences"
[ -d "$stage/audiences" ] && mv "$stage/audiences" "$staged_templates"
restore_templates() {
  rm -rf "$stage/audiences"
  if [ -d "$staged_templates" ]; then mv "$staged_templates" "$stage/audiences"; fi
}
trap restore_templates EXIT
mkdir -p "$stage/audiences"
demo_news_job 10000
wine "$stage/bin/kvjob.exe" "$(wine_path "$stage/audiences/Modem.ctad")" --template --audience Modem --bitrate 56
wine "$stage/bin/kvjob.exe" "$(wine_path "$stage/audiences/Broadband.ctad")" --template --audience Broadband
demo_default_jobs
md5sum "$stage"/audiences/*.ctad > "$work/templates-before.txt"

on_display "$display" bash -c '
  source "$0"; build=$1; work=$2
  cd "$work"
  start_encoder news.ctjf
  wait_for_main_window
  alive() { kill -0 "$demo_pid" 2>/dev/null || { echo "the host ended after $1" >> "$work/faults.txt"; false; }; }
  # A menu of the main window (x of its title on the menu bar), then keys.
  menu_keys() {
    xdotool mousemove --window "$main" "$1" 10 click 1; sleep 0.5
    shift; xdotool key "$@"; sleep 1.5
  }
  # The job row (below the 20 pixels of the menu bar), then Job, Output Settings.
  xdotool mousemove --window "$main" 120 77 click 1
  sleep 1
  menu_keys 48 Down Down Down Down Return
  wait_for_window "Output Settings" || true
  sleep 1
  out=$(xdotool search --onlyvisible --name "Output Settings" | tail -1)
  xdotool getwindowname "$out" > "$work/outputs-title.txt"
  import -window root "$build/outputs-open.png"
  # Every check box on and off: resampling, two passes, resize, aspect
  # ratio, resize quality.
  for box in "300 22" "300 50" "20 124" "140 124" "330 124"; do
    xdotool mousemove --window "$out" $box click 1; sleep 0.7
    [ "$box" = "330 124" ] && import -window root "$build/outputs-checks.png"
    xdotool mousemove --window "$out" $box click 1; sleep 0.7
    alive "a click on the check box at $box" || break
  done
  # "Broadband": already in the job, so the warning shows and Add is off.
  xdotool mousemove --window "$out" 330 283 click 1
  sleep 1
  import -window root "$build/outputs-warning.png"
  # "Modem", added to the job.
  xdotool mousemove --window "$out" 330 265 click 1
  sleep 0.5
  xdotool mousemove --window "$out" 340 407 click 1
  sleep 1
  import -window root "$build/outputs-added.png"
  # The job'"'"'s first audience, edited: the total typed as 420, then OK.
  xdotool mousemove --window "$out" 60 265 click 1
  sleep 0.5
  xdotool mousemove --window "$out" 54 407 click 1
  wait_for_window "Audience Settings" && echo shown > "$work/audience.txt"
  sleep 1
  audience=$(xdotool search --onlyvisible --name "Audience Settings" | tail -1)
  xdotool mousemove --window "$audience" 220 77 click 1
  xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 60 420
  xdotool key Tab
  sleep 1
  import -window root "$build/outputs-audience.png"
  xdotool mousemove --window "$audience" 275 397 click 1
  sleep 2
  import -window root "$build/outputs-edited.png"
  alive "OK in the audience window"
  # File, Save Job: the job file holds what the job now is.
  menu_keys 16 Down Down Down Down Return
  sleep 1
  # Tools, Audience Templates: a rate changed, then Cancel.
  menu_keys 180 Down Down Return
  wait_for_window "Audience Templates" && echo shown > "$work/templates.txt"
  sleep 1
  templates=$(xdotool search --onlyvisible --name "Audience Templates" | tail -1)
  xdotool mousemove --window "$templates" 506 101 click 1
  xdotool key End BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 60 77
  xdotool key Tab
  sleep 1
  import -window root "$build/outputs-templates.png"
  xdotool mousemove --window "$templates" 552 429 click 1
  sleep 2
  xdotool mousemove --window "$out" 506 477 click 1
  sleep 3
  import -window root "$build/outputs-closed.png"
  xdotool search --onlyvisible --name "Output Settings" > "$work/open-after-close.txt" || true
  alive "the last step"
  exit_encoder
  wineserver -k' "$common" "$ostrel_build" "$work"

fail=0
problem() { echo "outputs demo: $*"; fail=1; }
[ ! -s "$work/faults.txt" ] || problem "$(cat "$work/faults.txt")"
[ "$(cat "$work/outputs-title.txt" 2>/dev/null)" = "Output Settings - news" ] ||
  problem "the window's title reads '$(cat "$work/outputs-title.txt" 2>/dev/null)'"
[ -s "$work/audience.txt" ] || problem "Edit... opened no audience window"
grep -q 'name="avgBitrate"' "$work/news.ctjf" && grep -A2 'name="avgBitrate"' "$work/news.ctjf" | grep -q '"420000"' ||
  problem "the saved job does not hold the edited total of 420 kbps"
[ -s "$work/templates.txt" ] || problem "Tools, Audience Templates opened no window"
md5sum -c --quiet "$work/templates-before.txt" || problem "Cancel in the template window changed a template file"
[ ! -s "$work/open-after-close.txt" ] || problem "Close left the window open"
if [ -s "$OSTREL_DEMO_FAULTS" ]; then problem "$(paste -sd ';' "$OSTREL_DEMO_FAULTS")"; fi
[ "$fail" = 0 ] && echo "outputs demo: passed; screenshots in build/outputs-*.png"
exit "$fail"
