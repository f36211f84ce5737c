#!/usr/bin/env bash
# Deletes three entries of the sample year by keyboard, saves, undoes the three
# (Ctrl+Z) and saves again, on a virtual display, and takes the pictures of
# docs/screenshots: the deleted rows back with the last one selected, the
# 編集＆検索 menu with 元に戻す and やり直し, and the 変更履歴 page (also the
# manual's picture of it). tools/screenshots.sh runs it; it also runs alone:
#   TALLYRIX6_SCREENSHOT_DISPLAY=:98 tools/history-screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TALLYRIX6_BUILD_DIR:-build}
display=${TALLYRIX6_SCREENSHOT_DISPLAY:-:97}
out=docs/screenshots
mkdir -p "$out"
. tools/display-session.sh
"$build_dir/bin/tallyrix6" "$work/sample.exv" &
pids+=($!)
sleep 4
shot() { sleep 1; import -window root "$out/$1.png"; echo "$out/$1.png"; }
focus() { xdotool search --onlyvisible --name "Tallyrix6-Tallyrix Version6" | tail -n 1 | xargs -r -I{} xdotool windowfocus --sync {}; }
# The first entry row of December, three times: 修正 (Ctrl+F5), 削  除 (Alt+D), はい (Alt+Y).
for n in 1 2 3; do
  focus
  xdotool key ctrl+Home Down
  sleep 0.3
  xdotool key ctrl+F5
  sleep 1.5
  xdotool key alt+d
  sleep 1
  xdotool key alt+y
  sleep 1.2
done
focus
xdotool key ctrl+s
sleep 1.5
xdotool key Return
sleep 1
focus
for n in 1 2 3; do
  xdotool key ctrl+z
  sleep 0.8
done
shot undo_ledger
xdotool key ctrl+s
sleep 1.5
xdotool key Return
sleep 1
focus
xdotool key alt+e
shot undo_menu
# 変更履歴 is the item after the searches: up from the end of the menu.
xdotool key Up Up Up Return
sleep 2
shot history_page
# The page alone, for the manual.
convert "$out/history_page.png" -crop 960x560+150+60 +repage -resize '860x>' \
  assets/help/images/history_page.png
echo assets/help/images/history_page.png
xdotool key Escape
