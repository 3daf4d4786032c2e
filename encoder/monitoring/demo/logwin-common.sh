# What the log viewer's and the preferences window's demos share, sourced
# after demo-common.sh both before their virtual display and inside it.
cp "$ostrel_top/encoder/monitoring/demo/kshost-statistics.cfg" "$stage/bin/kshost-statistics.cfg"

# shot n [seconds]: a screenshot build/stag-logwin-n.png, taken once the
# window has had the seconds (1 unless given) to paint.
shot() { sleep "${2:-1}"; import -window root "$ostrel_build/stag-logwin-$1.png"; }

# click title x y: a click at a point of the window whose title holds the
# title, in the window's own coordinates.
click() {
  local id
  id=$(xdotool search --onlyvisible --name "$1" | head -1)
  xdotool mousemove --window "$id" "$2" "$3" click 1
  sleep 0.5
}

# empty x y: empties the preferences window's field at that point (its text
# selected from the end and deleted).
empty() { click "Preferences" "$1" "$2"; xdotool key End shift+Home Delete; sleep 0.3; }

# The encoder's window of the demo product, opened by number (-openwindow:
# 6 the log viewer, 4 the preferences), with its title; the primary window
# (the splash) is closed at the end (close_demo_splash) so that the
# preferences are written.
open_encoder_window() { start_demo_host "layouts\\kestrin.xml" "$2" kshost-statistics.cfg -openwindow "$1" "${@:3}"; }
