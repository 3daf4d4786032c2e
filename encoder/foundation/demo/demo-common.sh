# What the demo scripts share. Each sources it before its virtual display
# starts and, to use its functions there, again inside it, since xvfb-run's
# shell passes no shell functions on.
ostrel_demo_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$ostrel_demo_dir/../../../scripts/env.sh"
cd "$ostrel_top"
# Sets up and builds what the demos run, once, before the virtual display.
if [ -z "${OSTREL_DEMO_BUILT:-}" ]; then
  bash "$ostrel_top/scripts/setup"
  bash "$ostrel_top/scripts/build"
  export OSTREL_DEMO_BUILT=1
fi
# The stage the demo runs on: under scripts/test its lane's
# (scripts/lane-script); by hand one of its own, build/demo-stages/<script>,
# sharing the built stage's programs (scripts/share-copy). The demos remove
# and write the preferences, templates and configurations of their stage,
# which in the built stage are the user's own.
if [ -z "${OSTREL_STAGE:-}" ]; then
  export OSTREL_STAGE="$ostrel_build/demo-stages/$(basename "$0" .sh)"
  bash "$ostrel_top/scripts/share-copy" "$ostrel_build/x86_64-w64-mingw32/stage" "$OSTREL_STAGE"
fi
stage=$OSTREL_STAGE

# on_display number command...: runs the command on a virtual display of its
# own with that number, or on the lane's display when scripts/lane-script
# runs the demo as a test; both are 1280x1024, so that a demo sees the same
# screen either way.
# The prefix's Wine server starts afresh on the display, and its desktop is
# up before the command runs. A server that the set-up started (kvgen or
# kvjob before the display) may be ending meanwhile, or would serve the
# display's programs from a desktop without the display: their first window
# then failed to open. So does a desktop that a loaded machine starts late:
# wineboot returns while the desktop's explorer may still be starting (at
# loads of 70-90, 2 of 18 programs started right after it could make no
# window, and the host refused its first window element), so desktopready is
# asked until a program can make its windows, for at most 20 tries.
on_display() {
  local display=$1
  shift
  local wine_up='wineserver -k 2>/dev/null; wineserver -w; wineserver -p; wineboot >/dev/null 2>&1 </dev/null
    for _ in $(seq 20); do wine "$0" && exec "$@"; sleep 1; done
    echo "the Wine desktop of the display did not come up: no program could make a window there in 20 tries" >&2
    exit 1'
  if [ -n "${OSTREL_LANE_DISPLAY:-}" ]; then
    DISPLAY=$OSTREL_LANE_DISPLAY bash -c "$wine_up" "$stage/bin/desktopready.exe" "$@"
    return
  fi
  # A display that another X server holds would end the demo with only
  # xvfb-run's "Xvfb failed to start".
  local lock="/tmp/.X$display-lock"
  if [ -e "$lock" ] && kill -0 "$(tr -dc 0-9 < "$lock")" 2>/dev/null; then
    echo "$(basename "$0"): the display :$display is taken by another X server;" \
      "give the demo a free number as its argument: $0 <number>" >&2
    return 1
  fi
  xvfb-run -n "$display" -s "-screen 0 1280x1024x24" bash -c "$wine_up" "$stage/bin/desktopready.exe" "$@"
}

# What a demo found wrong while on its display, where a failure cannot end
# the script: `fault message` writes it down, and `check_faults name`, after
# the display, prints each as "name: message" and ends the script with exit
# code 1 if there was any. The first sourcing (the script's own) starts an
# empty list.
if [ -z "${OSTREL_DEMO_FAULTS:-}" ]; then
  export OSTREL_DEMO_FAULTS="$ostrel_build/$(basename "$0" .sh).faults"
  rm -f "$OSTREL_DEMO_FAULTS"
fi
fault() { echo "$*" >> "$OSTREL_DEMO_FAULTS"; }
check_faults() {
  [ -s "$OSTREL_DEMO_FAULTS" ] || return 0
  sed "s/^/$1: /" "$OSTREL_DEMO_FAULTS"
  exit 1
}

# A Unix path as Wine sees it, on drive Z:. (winepath would start a Wine
# server outside the virtual display.)
wine_path() { printf 'Z:%s' "${1//\//\\}"; }

# Stages the demo product's host configuration.
stage_demo_config() { cp "$ostrel_demo_dir/kshost-demo.cfg" "$stage/bin/kshost-demo.cfg"; }

# Waits (at most `tries` half seconds, 60 unless given) until a window whose
# title holds `name` shows.
wait_for_window() {
  local name=$1 tries=${2:-60}
  for _ in $(seq "$tries"); do
    xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 && return 0
    sleep 0.5
  done
  return 1
}

# await_file path: waits until the file holds something, however long a
# loaded machine takes to write it (an encode's steps run on the clock, its
# windows as the machine lets them): one that never comes meets the test's
# time limit.
await_file() { until [ -s "$1" ]; do sleep 0.25; done; }

# Waits (at most `tries` half seconds, 60 unless given) until no window
# whose title holds `name` shows: without a window manager Wine takes about
# two seconds to hide one, longer on a busy machine.
wait_for_window_gone() {
  local name=$1 tries=${2:-60}
  for _ in $(seq "$tries"); do
    xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 || return 0
    sleep 0.5
  done
  return 1
}

# popup_shown program: a popup of the program (a window of its class,
# "<program>.exe", with no title: a menu) shows. wait_for_popup and
# wait_for_popup_gone program [tries] wait (at most `tries` half seconds, 20
# unless given) until one shows, or none does.
popup_shown() {
  local popup
  for popup in $(xdotool search --onlyvisible --classname "^$1[.]exe\$" 2>/dev/null); do
    [ -n "$(xdotool getwindowname "$popup" 2>/dev/null)" ] || return 0
  done
  return 1
}
wait_for_popup() {
  for _ in $(seq "${2:-20}"); do popup_shown "$1" && return 0; sleep 0.5; done
  return 1
}
wait_for_popup_gone() {
  for _ in $(seq "${2:-20}"); do popup_shown "$1" || return 0; sleep 0.5; done
  return 1
}

# move_by_pointer window: in the move loop (Alt+Space, Move) moves the
# pointer until the window follows it; false when it has not in 10 s. Its
# place is read by xwininfo: xdotool places the windows inside a Wine desktop
# wrongly.
move_by_pointer() {
  local before
  before=$(window_place "$1")
  for _ in $(seq 20); do
    xdotool mousemove_relative 10 10
    sleep 0.5
    [ "$(window_place "$1")" != "$before" ] && return 0
  done
  return 1
}
window_place() { xwininfo -id "$1" | sed -n 's/.*Absolute upper-left [XY]: *//p' | paste -sd ' '; }

# The same, failing with a message when the window does not show (in 40
# half seconds unless given).
expect_window() {
  wait_for_window "$1" "${2:-40}" && return 0
  echo "no window \"$1\"" >&2
  return 1
}

# A window lying at the top left of the screen, without a window manager's
# frame: `at x y` moves the pointer to a point of its client area, 4 pixels
# right of the screen's edge and $client_top (23 unless set: its title bar)
# below it; `press x y` clicks there.
client_top=23
at() { xdotool mousemove $(($1 + 4)) $(($2 + client_top)); }
press() { at "$1" "$2"; xdotool click 1; sleep 0.7; }

# Starts the host with the demo product on a layout (the staged host
# configuration `config`, kshost-demo.cfg unless given, and any further
# options) and waits until a window whose title holds `name` shows, then lets
# it paint; the host's process id is left in $demo_pid.
start_demo_host() {
  local layout=$1 name=$2 config=${3:-kshost-demo.cfg}
  shift $(($# < 3 ? $# : 3))
  wine "$stage/bin/kshost.exe" -hostconfig "$(wine_path "$stage/bin/$config")" -x "$layout" "$@" &
  demo_pid=$!
  for _ in $(seq 60); do
    wait_for_window "$name" 1 && break
    host_running_before "\"$name\" showed"
  done
  sleep 2
}

# host_running_before what: a host ($demo_pid) that has ended before `what`
# (the window a start waits for) ends the demo at once, with its exit code,
# where it would leave the demo waiting for windows that never come (a layout
# it refused reported why on the demo's output already).
host_running_before() {
  kill -0 "$demo_pid" 2>/dev/null && return 0
  host_ended || true
  echo "$(basename "$OSTREL_DEMO_FAULTS" .faults): the host ended with exit code $host_code before $1" >&2
  wineserver -k || true
  exit 1
}

# Ends the host by force: only on a failure path, to clean up, since every
# host a demo starts ends by itself once its windows are closed. The caller
# ends the virtual display's Wine server once it has undone what it changed
# in the prefix.
stop_demo_host() {
  kill "$demo_pid" 2>/dev/null || true
  wait "$demo_pid" 2>/dev/null || true
}

# host_ended [pid]: waits for the host (or that program of this shell) to
# end and fails unless it ended with exit code 0, which is left in
# $host_code. How soon it ends is the machine's to decide: a program that
# never ends meets the test's time limit.
host_ended() {
  host_code=0
  wait "${1:-$demo_pid}" || host_code=$?
  [ "$host_code" = 0 ]
}

# expect_host_end what: the host must end by itself with exit code 0 after
# `what`, the user's last close.
expect_host_end() {
  host_ended || fault "the host ended with exit code $host_code after $1"
}

# close_window name [x y]: closes the window whose title holds the name as a
# user would, with Alt+F4. Without a window manager the keys go to the window
# Wine last activated: with a point (a spot of the window that does
# nothing), the window is raised and clicked there first, to take them.
close_window() {
  local id
  id=$(xdotool search --onlyvisible --name "$1" | head -1)
  [ -n "$id" ] && xdotool windowactivate --sync "$id" 2>/dev/null
  if [ -n "$id" ] && [ $# -ge 3 ]; then
    xdotool windowraise "$id" mousemove --window "$id" "$2" "$3" click 1
    sleep 0.5
  fi
  xdotool key alt+F4
}

# close_demo_host name [x y]: closes that window so; then the host must end
# by itself.
close_demo_host() {
  close_window "$@"
  expect_host_end "\"$1\" was closed"
}

# The demo products on layouts/kestrin.xml end when their primary window, the
# splash, closes; the windows they open may cover it and have the keys.
close_demo_splash() { close_demo_host "Zelvik Kestrin Plus" 160 80; }

# The encoder demos (the job engine's product on layouts/kestrin.xml).
# begin_encoder_demo name: the demo's folder build/<name>-demo, left empty
# but for the "backup" folder where the product looks for its default job,
# is $work; the demo's earlier screenshots build/<name>-*.png and the staged
# preferences are removed.
begin_encoder_demo() {
  work="$ostrel_build/$1-demo"
  rm -rf "$work" "$ostrel_build/$1"-*.png
  mkdir -p "$work/backup"
  rm -f "$stage/kestrin.pref"
}

# demo_media file milliseconds [stream ...]: a media file of kvgen in $work
# (the SDK stand-in takes a name ending .avi as video input, .wav as audio),
# with 320x240 video and audio unless the streams are given.
demo_media() {
  local file=$1 duration=$2
  shift 2
  [ $# -gt 0 ] || set -- video/x-qv-tavivideo,40,1400,25,TV10:320x240 audio/x-qv-taviaudio,100,600,1,tvau:0
  wine "$stage/bin/kvgen.exe" "$(wine_path "$work/$file")" "$duration" "$@" >/dev/null
}

# demo_job file input output [kvjob option ...]: a job file of kvjob in
# $work whose input and output are files of $work.
demo_job() {
  local file=$1 input=$2 output=$3
  shift 3
  wine "$stage/bin/kvjob.exe" "$(wine_path "$work/$file")" --input "$(wine_path "$work/$input")" \
    --output "$(wine_path "$work/$output")" "$@"
}

# demo_news_job milliseconds: the demos' usual job news.ctjf, encoding a
# media file clip.avi of that length (320x240 video and audio) into
# news-out.kv.
demo_news_job() {
  demo_media clip.avi "$1"
  demo_job news.ctjf clip.avi news-out.kv
}

# demo_job_steps file milliseconds: the job file of $work runs in steps of
# that length (five a pass) rather than of a second; false when the file
# names no step.
demo_job_steps() {
  sed -z -E -i "s/(name=\"stepMilliseconds\"[^>]*value=\")[0-9]+/\1$2/" "$work/$1"
  grep -z -q -E "name=\"stepMilliseconds\"[^>]*value=\"$2\"" "$work/$1"
}

# The default job (one audience, no input, no output) in $work and in its
# backup folder.
demo_default_jobs() {
  wine "$stage/bin/kvjob.exe" "$(wine_path "$work/default.ctjf")"
  wine "$stage/bin/kvjob.exe" "$(wine_path "$work/backup/default.ctjf")"
}

# start_encoder [job]: the encoder on a job file of $work, or on none; the
# host's process id is left in $demo_pid.
start_encoder() {
  local job=()
  [ $# -gt 0 ] && job=(-JOBFILE "$(wine_path "$work/$1")")
  wine "$stage/bin/kshost.exe" -hostconfig "$(wine_path "$ostrel_top/layouts/kestrin.cfg")" \
    -x "$(wine_path "$ostrel_top/layouts/kestrin.xml")" "${job[@]}" &
  demo_pid=$!
}

# Waits (at most `tries` half seconds, 60 unless given) until the main
# window shows (wider than the splash) and the splash, which hides once it
# does, has gone: a click meant for the main window would reach the splash
# while it covers it. Then lets the window paint; its id is left in $main.
# False when it does not show.
find_main_window() {
  local tries=${1:-60} window width widest splash
  for _ in $(seq "$tries"); do
    widest=0 splash=0
    for window in $(xdotool search --onlyvisible --name "Zelvik Kestrin Plus"); do
      width=$(window_width "$window")
      if [ "${width:-0}" -gt 320 ]; then
        main=$window widest=$width
      else
        splash=1
      fi
    done
    [ "$widest" -gt 0 ] && [ "$splash" = 0 ] && { sleep 2; return 0; }
    host_running_before "its main window showed"
    sleep 0.5
  done
  return 1
}

# The same, then activates it.
wait_for_main_window() {
  find_main_window "$@" || true
  xdotool windowactivate --sync "$main" 2>/dev/null || true
}

# The width of a window in pixels, or nothing once it has gone.
window_width() { xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }

# The encoder's close question, if it shows: its window id and the point of
# its "Don't Save" button, for one changed job (420 pixels wide), or of its
# "Don't Save Any", for several (464 wide). Titled as the product, as About
# is not, at the same width.
close_question() {
  local window
  for window in $(xdotool search --onlyvisible --name "^Zelvik Kestrin Plus\$" 2>/dev/null); do
    case $(window_width "$window") in
      420) echo "$window 210 93"; return 0 ;;
      464) echo "$window 321 93"; return 0 ;;
    esac
  done
  return 1
}

# exit_encoder [asks]: ends the encoder as a user does, with File > Exit by
# its keys (Alt+F, X) in the main window $main, which is raised and clicked
# on an empty spot first, to take the keys from the windows beside it. With "asks" the close
# question must come (a job changed since it was opened or saved) and is
# answered "Don't Save" ("Don't Save Any" for several jobs); without it, a
# question is a fault, answered the same so that the host can end. Then the
# host must end by itself with exit code 0.
exit_encoder() {
  local question="" window x y
  xdotool windowraise "$main" mousemove --window "$main" 700 560 click 1
  sleep 0.5
  press_keys alt+f x
  # Either comes, however slowly: the question, or the host's end.
  until question=$(close_question); do
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.5
  done
  if [ -n "$question" ]; then
    [ "${1:-}" = asks ] || fault "File > Exit asked to save jobs that were not changed"
    read -r window x y <<<"$question"
    xdotool mousemove --window "$window" "$x" "$y" click 1
  elif [ "${1:-}" = asks ]; then
    fault "File > Exit did not ask to save the changed jobs"
  fi
  expect_host_end "File > Exit"
}

# A session on its display ends at its first fault: `session_fail name
# message` prints the message with the titles of the windows shown, leaves
# build/<name>-failed.png, ends the host and the display's Wine server, and
# ends the shell with exit code 1. `press_keys key...` presses each key in
# turn and lets the last one take effect.
session_fail() {
  echo "$2 (windows shown: $(xdotool search --onlyvisible --name "" getwindowname %@ 2>/dev/null | tr "\n" "|"))" >&2
  import -window root "$ostrel_build/$1-failed.png" || true
  kill "$demo_pid" 2>/dev/null || true
  wineserver -k || true
  exit 1
}
press_keys() { for key in "$@"; do xdotool key "$key"; sleep 0.4; done; sleep 1; }

# save_job_by_keys path: File > Save Job As by keys, the path typed into the
# save dialog; fails unless the dialog came, then waits for the job file.
save_job_by_keys() {
  press_keys alt+f a
  wait_for_window "Save As" 20 || return 1
  sleep 1
  xdotool key ctrl+a
  xdotool type --delay 20 "$(wine_path "$1")"
  press_keys Return
  await_file "$1"
}

# session_exit_by_keys: File > Exit by keys; fails unless the host ends by
# itself with exit code 0 ($host_code says how it ended).
session_exit_by_keys() {
  press_keys alt+f x
  host_ended
}
