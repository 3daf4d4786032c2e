# What the encoder UI demo scripts share. Each sources it before its virtual
# display starts and again inside it, since xvfb-run's shell passes no shell
# functions on.
ostrel_demo_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$ostrel_demo_dir/../../../scripts/env.sh"
cd "$ostrel_top"
# Sets up and builds what the demos run, once, before the virtual display.
if [ -z "${OSTREL_DEMO_BUILT:-}" ]; then
  bash "$ostrel_top/scripts/setup"
  bash "$ostrel_top/scripts/build"
  export OSTREL_DEMO_BUILT=1
fi
stage="$ostrel_build/x86_64-w64-mingw32/stage"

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

# Starts the host with the demo product on a layout (the staged host
# configuration `config`, kshost-demo.cfg unless given, and any further
# options) and waits until a window whose title holds `name` shows, then lets
# it paint; the host's process id is left in $demo_pid.
start_demo_host() {
  local layout=$1 name=$2 config=${3:-kshost-demo.cfg}
  shift $(($# < 3 ? $# : 3))
  wine "$stage/bin/kshost.exe" -hostconfig "build\\x86_64-w64-mingw32\\stage\\bin\\$config" -x "$layout" "$@" &
  demo_pid=$!
  wait_for_window "$name" || true
  sleep 2
}

# Ends the host; the caller ends the virtual display's Wine server once it
# has undone what it changed in the prefix.
stop_demo_host() {
  kill "$demo_pid" 2>/dev/null || true
  wait "$demo_pid" 2>/dev/null || true
}
