#!/usr/bin/env bash
# Opens layouts/stag-links.xml in the host with the demo product on a virtual
# display, with the launcher tests' recorder registered as the web browser,
# clicks the help button with the real mouse, and checks that the recorder
# was started with the button's address and that the "Main" manager heard
# the click. Leaves a screenshot in build/stag-links.png.
# Usage: run-links-demo.sh [display number]
set -euo pipefail
common="$(cd "$(dirname "$0")" && pwd)/demo-common.sh"
source "$common"
display="${1:-21}"
stage_demo_config
log="$ostrel_build/stag-links.log"
record="$ostrel_build/stag-links-browser.log"
shot="$ostrel_build/stag-links.png"
rm -f "$log" "$record" "$shot"
export KESTRIN_DEMO_LOG=$(wine_path "$log")
export OSTREL_RECORDER_FILE=$(wine_path "$record")
recorder="$(wine_path "$stage")\\tests\\urlrecorder.exe"

on_display "$display" bash -c '
  source "$0"; shot=$1 recorder=$2
  # The recorder stands in for the browser for this run only.
  previous=$(wine reg query "HKCR\\.htm" /ve 2>/dev/null | tr -d "\r" | sed -n "s/.*REG_SZ *//p")
  wine reg add "HKCR\\.htm" /ve /d OstrelDemoBrowser /f >/dev/null 2>&1
  wine reg add "HKCR\\OstrelDemoBrowser\\shell\\open\\command" /ve /d "\"$recorder\" %1" /f >/dev/null 2>&1
  start_demo_host "layouts\\stag-links.xml" "Encoder Help"
  # The window lies at the top left; points are taken from its client area.
  xdotool mousemove $((70 + 4)) $((164 + 23)); xdotool click 1
  sleep 3
  import -window root "$shot"
  close_demo_host "Encoder Help" 300 190
  wine reg delete "HKCR\\OstrelDemoBrowser" /f >/dev/null 2>&1
  if [ -n "$previous" ]; then
    wine reg add "HKCR\\.htm" /ve /d "$previous" /f >/dev/null 2>&1
  else
    wine reg delete "HKCR\\.htm" /f >/dev/null 2>&1
  fi
  wineserver -k' "$common" "$shot" "$recorder"

check_faults "links demo"
expected="RegisterActor HelpLogo
RegisterActor UploadProgress
RegisterActor HelpLink
ButtonClicked HelpLink"
heard=$(tr -d '\r' < "$log" | grep -v '^UnregisterActor ' || true)
if [ "$heard" != "$expected" ]; then
  echo "links demo: the manager heard:"; echo "$heard"; exit 1
fi
opened=$(tr -d '\r' < "$record" 2>/dev/null || true)
case "$opened" in
  *"urlrecorder.exe\" http://help.example.test/encoder") ;;
  *) echo "links demo: the browser was started as: $opened"; exit 1 ;;
esac
echo "links demo: the help button opened its page and reached the manager; screenshot in $shot"
