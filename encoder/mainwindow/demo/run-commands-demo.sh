#!/usr/bin/env bash
# The main window's commands on a virtual display, with real keys and mouse:
# File > New Job, a media file's path typed into the input field; Save Job As
# and Open Job through the file dialogs, the output window then named after
# the selected job as the main window is, Delete of the opened job with the
# job tray focused; View > Clip Information (a title typed, seen again after
# the selection moved away and back) and Source Properties; Help > Check for
# Upgrade in its three states (the update stand-in's answer written beside
# it) and Help > About, closed by its button and opened again; then an
# encode of the job file's job and a close of the window while it runs:
# "Job Still Encoding" is answered OK, the close warning for the changed new
# job is cancelled, and the encode goes on to its end; File > Exit then asks
# again, is answered "Don't Save" and ends the host. The script checks
# that each window showed and each closed one went, the saved job file, the
# host still running after the cancelled close and the encode's output file.
# Screenshots in
# build/commands-{ready,newjob,typed,saveas,openjob,opened,deleted,clipopen,
# cliptyped,clipinfo,sourceprops,propsclosed,upgrade-available,upgrade-unreachable,
# upgrade-none,about,aboutagain,aboutclosed,encoding,stillencoding,closewarn,
# goeson}.png.
# Usage: run-commands-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")/../../foundation/demo" && pwd)/demo-common.sh"
source "$common"
# The message boxes show, to be answered with the keys.
export OSTREL_UNATTENDED=0
display="${1:-25}"
begin_encoder_demo commands
demo_media clip.avi 20000
# The update stand-in's answer: none for the check at start-up.
upgrade_answer="$stage/resources/equp3280.ini"
printf '[Query]\nAnswer=none\n' > "$upgrade_answer"
cp "$work/clip.avi" "$work/second.avi"
# Two passes: the encode lasts long enough for the close to meet it.
demo_job news.ctjf clip.avi news-out.kv --two-pass
demo_default_jobs

on_display "$display" bash -c '
  source "$0"; build=$1; work=$2; answer=$3
  cd "$work"
  # Chooses a menu item: a click on the menu bar'"'"'s title (File f, Job j,
  # View v, Help h; Alt+letter would reach a button'"'"'s mnemonic once the
  # window'"'"'s controls have the focus), then the item'"'"'s key.
  menu_keys() {
    local -A title=([f]=16 [j]=48 [v]=139 [h]=222)
    xdotool mousemove --window "$main" "${title[$1]}" 10 click 1
    sleep 0.7
    xdotool key "$2"
  }
  # Answers a file dialog titled $1 with the path $2 (the file it writes
  # shows that it came).
  answer_file_dialog() {
    wait_for_window "$1" || true
    sleep 1
    local dialog
    dialog=$(xdotool search --onlyvisible --name "$1" | tail -1)
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    sleep 0.5
    import -window root "$build/commands-$3.png"
    xdotool key Return
    sleep 2
  }
  # Clicks row $1 (from 1) of the job tray.
  click_row() {
    xdotool mousemove --window "$main" 120 $((menu + 39 + 18 * $1)) click 1
    sleep 0.5
  }
  # Waits until no window titled $1 shows.
  wait_gone() { wait_for_window_gone "$1" || fault "the window \"$1\" stayed open after its button"; }
  # Opens a window from the menu $1 by the item key $2, waits for its title
  # $3, shoots it as commands-$4.png and prints its window id.
  open_window() {
    menu_keys "$1" "$2"
    wait_for_window "$3" || fault "no window \"$3\" from the menu"
    sleep 1
    import -window root "$build/commands-$4.png"
    xdotool search --onlyvisible --name "$3" | tail -1
  }
  # One update check answering $1; the window is shot as $2 and closed by
  # the button at $3 (window coordinates).
  check_upgrade() {
    printf "[Query]\nAnswer=%s\n" "$1" > "$answer"
    local window
    window=$(open_window h c "$4" "$2")
    xdotool mousemove --window "$window" $3 click 1
    wait_gone "$4"
  }
  start_encoder news.ctjf
  wait_for_main_window 80
  import -window root "$build/commands-ready.png"
  menu=20
  # File > New Job.
  menu_keys f n
  sleep 2
  import -window root "$build/commands-newjob.png"
  # The new job'"'"'s input: a media file typed into the field.
  xdotool mousemove --window "$main" 200 $((menu + 221)) click 1
  sleep 0.5
  xdotool type --delay 30 "$(wine_path "$work/second.avi")"
  sleep 3
  import -window root "$build/commands-typed.png"
  # Save Job As: the new job (selected) into a job file; a copy opens again.
  menu_keys f a
  answer_file_dialog "Save Job As" "$(wine_path "$work/saved.ctjf")" saveas
  await_file "$work/saved.ctjf"
  cp "$work/saved.ctjf" "$work/opened.ctjf"
  menu_keys f o
  answer_file_dialog "Open Job File" "$(wine_path "$work/opened.ctjf")" openjob
  # The dialog goes and the job loads: its row comes a few seconds later.
  sleep 3
  import -window root "$build/commands-opened.png"
  # Output Settings (made at the start, hidden) names the selected job, as
  # the main window does, also after a job opened beside the selection.
  named=$(xdotool getwindowname "$main")
  outputs=$(xdotool search --name "^Output Settings" getwindowname %@ | head -1)
  [ "$outputs" = "Output Settings - ${named#Zelvik Kestrin Plus - }" ] ||
    fault "after Open Job Output Settings reads \"$outputs\" beside \"$named\""
  # Delete: the opened job (row 3) chosen in the focused job tray.
  click_row 3
  menu_keys j l
  sleep 1
  import -window root "$build/commands-deleted.png"
  # Clip information of the new job (row 2): a title typed, then the
  # selection moves to row 1 and back, and the title is read from the job.
  click_row 1
  click_row 2
  clip=$(open_window v c "Clip Information" clipopen)
  xdotool mousemove --window "$clip" 200 23 click 1
  xdotool type --delay 30 "Evening news"
  sleep 0.5
  import -window root "$build/commands-cliptyped.png"
  click_row 1
  click_row 2
  import -window root "$build/commands-clipinfo.png"
  menu_keys v c
  # Source properties of the same job, closed by its button.
  props=$(open_window v p "Source Properties" sourceprops)
  xdotool mousemove --window "$props" 348 277 click 1
  wait_gone "Source Properties"
  import -window root "$build/commands-propsclosed.png"
  # Check for Upgrade in each state, each closed by one of its buttons.
  check_upgrade 9.1.0.300 upgrade-available "220 113" "Upgrade Available"
  check_upgrade unreachable upgrade-unreachable "384 113" "Unable to Connect"
  check_upgrade none upgrade-none "384 113" "No Upgrade Available"
  # About, closed by its button and opened again.
  for shot in about aboutagain; do
    about=$(open_window h a "About Zelvik" "$shot")
    xdotool mousemove --window "$about" 358 159 click 1
    wait_gone "About Zelvik"
  done
  import -window root "$build/commands-aboutclosed.png"
  # The first job encodes; the window is closed meanwhile.
  xdotool mousemove --window "$main" 120 $((menu + 57)) click 1
  sleep 1
  xdotool mousemove --window "$main" 60 $((menu + 345)) click 1
  sleep 2
  import -window root "$build/commands-encoding.png"
  xdotool key --window "$main" alt+F4
  wait_for_window "Job Still Encoding" || fault "closing while encoding did not ask \"Job Still Encoding\""
  sleep 1
  import -window root "$build/commands-stillencoding.png"
  # OK: the left-hand one of the two buttons of the box.
  box=$(xdotool search --onlyvisible --name "Job Still Encoding" | tail -1)
  eval "$(xdotool getwindowgeometry --shell "$box")"
  xdotool mousemove --window "$box" $((WIDTH / 2 - 45)) $((HEIGHT - 18)) click 1
  sleep 4
  import -window root "$build/commands-closewarn.png"
  warn=$(xdotool search --onlyvisible --name "Zelvik Kestrin Plus" | tail -1)
  [ "$warn" != "$main" ] || fault "no close warning for the changed jobs"
  xdotool windowactivate --sync "$warn" 2>/dev/null || true
  eval "$(xdotool getwindowgeometry --shell "$warn")"
  echo "warning at $X,$Y ${WIDTH}x$HEIGHT" > "$work/warning.txt"
  # Cancel: the right-hand button of the warning for several changed jobs
  # (the new job and the encoding one).
  xdotool mousemove --window "$warn" 397 93 click 1
  await_file "$work/news-out.kv"
  sleep 14
  import -window root "$build/commands-goeson.png"
  kill -0 "$demo_pid" 2>/dev/null || fault "the host ended although the close was cancelled"
  xdotool search --onlyvisible --name "Zelvik Kestrin Plus" >/dev/null || fault "the main window went with the cancelled close"
  # The new job changed after it was saved: File > Exit asks again.
  exit_encoder asks
  wineserver -k' "$common" "$ostrel_build" "$work" "$upgrade_answer"
rm -f "$upgrade_answer"

check_faults "commands demo"
fail() { echo "commands demo: $*"; exit 1; }
grep -aq "second.avi" "$work/saved.ctjf" || fail "the job saved with Save Job As does not hold its typed input"
[ -s "$work/news-out.kv" ] || fail "the encode wrote no output file"
echo "commands demo: every window showed and went, the new job was saved, the close was cancelled and the" \
  "encode went on to $work/news-out.kv; screenshots in $ostrel_build/commands-*.png"
