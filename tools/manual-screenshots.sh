#!/usr/bin/env bash
# Takes the pictures of the manual (assets/help/images) and two pictures of the
# program's own help window (docs/screenshots/help_contents.png, help_printing.png)
# on the sample year, on a virtual display. tools/screenshots.sh runs it after its
# own pictures; it also runs alone after a build:
#   TALLYRIX6_SCREENSHOT_DISPLAY=:98 tools/manual-screenshots.sh
# The display (default :97) is started when nothing answers on it.
# Positions are those of the window at 10,10, 1279 pixels wide, as the program
# places it without a saved layout.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TALLYRIX6_BUILD_DIR:-build}
display=${TALLYRIX6_SCREENSHOT_DISPLAY:-:97}
out=assets/help/images
docs=docs/screenshots
mkdir -p "$out" "$docs"

. tools/display-session.sh

app=
start_app() {
  "$build_dir/bin/tallyrix6" "$@" &
  app=$!
  pids+=("$app")
  sleep 4
}
stop_app() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  sleep 0.5
}
# The windows of the program, the newest last; there is no window manager, so
# the one that gets the keys is given them by hand.
top_window() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | tail -n 1; }
main_window() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1; }
focus_main() { xdotool windowfocus --sync "$(main_window)"; sleep 0.3; }
focus_top() { xdotool windowfocus --sync "$(top_window)"; sleep 0.3; }
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.8}"; }
# A picture of the newest window, or of a part of the screen.
window_shot() { sleep 1.2; import -window "$(top_window)" "$out/$1.png"; echo "$out/$1.png"; }
area_shot() { sleep 1.2; import -window root "$work/root.png"; convert "$work/root.png" -crop "$2" +repage "$out/$1.png"; echo "$out/$1.png"; }
# Pictures wider than the help window are made smaller.
fit() { mogrify -resize '860x>' "$out/$1.png"; }

# The sample year where a user keeps a year, in a folder of the home folder, so
# that the pictures show such a path and no temporary one; removed at the end.
books="$HOME/帳簿"
if [[ -e "$books" ]]; then
  echo "$books exists already: the pictures need that folder for themselves" >&2
  exit 1
fi
mkdir -p "$books"
trap 'rm -rf "$books"; cleanup' EXIT
year="$books/2025年度.exv"
next="$books/2026年度.exv"
cp examples/sample.exv "$year"

start_app "$year"
focus_main
# The 12月 tab: the day taken for new entries is 1 December of the sample year.
click 702 163
window_shot main_window
fit main_window

# The entry dialog, then a transfer to the first bank book, not registered.
focus_main
xdotool key F5
window_shot entry_dialog
focus_top
xdotool key ctrl+Tab ctrl+Tab
sleep 0.3
xdotool key Down Return
xdotool type --delay 40 "売上金の預け入れ"
xdotool key Tab Tab
xdotool type "150000"
window_shot entry_transfer
xdotool key Escape
sleep 0.8

# The description list of 売上 and the question of a double-click on its last cell.
focus_main
xdotool key F5
sleep 1
focus_top
xdotool key Down
sleep 0.5
read -r dx dy < <(xdotool getwindowgeometry "$(top_window)" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
xdotool mousemove $((dx + 360)) $((dy + 555)) click --repeat 2 --delay 80 1
sleep 1
xdotool type --delay 40 "店頭売上"
area_shot description_register "608x577+$dx+$dy"
xdotool key Escape
sleep 0.5
focus_top
xdotool key Escape
sleep 0.8

# A row opened for correction (the sale of 25 November), and the ledger's pop-up menu.
focus_main
xdotool mousemove 520 257 click --repeat 2 --delay 80 1
window_shot edit_dialog
xdotool key Escape
sleep 0.8
focus_main
xdotool mousemove 520 277 click 3
area_shot ledger_menu "520x130+262+225"
xdotool key Escape
sleep 0.5

# The bank books and the dialog of a new book, cancelled.
focus_main
click 498 82 1.5
window_shot book_choice
focus_top
read -r bx by < <(xdotool getwindowgeometry "$(top_window)" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
read -r bw bh < <(xdotool getwindowgeometry "$(top_window)" | awk '/Geometry/ {split($2, p, "x"); print p[1], p[2]}')
# 新規追加 is the button at the top right.
click $((bx + bw - 50)) $((by + 22)) 1.2
focus_top
xdotool type --delay 40 "りそな銀行"
xdotool key Tab
xdotool type "50000"
window_shot book_data
xdotool key Escape
sleep 0.6
focus_top
xdotool key Escape
sleep 0.8

# The account titles (データファイル tab, 科目設定).
focus_main
click 65 43
click 446 82 1.5
window_shot title_master
xdotool key Escape
sleep 0.8
focus_main
click 157 43

# 売上 from the account list, the whole year through the ALL tab; Esc ends the search.
click 30 386
click 285 163
window_shot search_result
fit search_result
focus_main
xdotool key Escape
sleep 0.5

# The settings (Ctrl+G).
focus_main
xdotool key ctrl+g
window_shot settings_dialog
xdotool key Escape
sleep 0.8

# The monthly table, the descriptions of 売上 and the graph.
focus_main
xdotool key ctrl+e
window_shot monthly_table
fit monthly_table
xdotool mousemove 115 271 click --repeat 2 --delay 80 1
window_shot monthly_descriptions
fit monthly_descriptions
click 246 43
click 348 82
window_shot summary_graph
fit summary_graph
click 157 43

# The print page of the cash book (Ctrl+P) in a taller window.
focus_main
click 702 163
xdotool windowsize "$(main_window)" 1279 885
sleep 1
focus_main
xdotool key ctrl+p
window_shot print_ledger
fit print_ledger
# Its settings, from the top and scrolled to the end, side by side.
area_shot print_settings_top "250x585+10+150"
xdotool mousemove 120 500 click --repeat 10 5
area_shot print_settings_bottom "250x585+10+305"
convert "$out/print_settings_top.png" "$out/print_settings_bottom.png" +append "$out/print_settings.png"
rm -f "$out/print_settings_top.png" "$out/print_settings_bottom.png"
echo "$out/print_settings.png"
xdotool mousemove 120 500 click --repeat 10 4
sleep 0.5
# The second paper of the group "用　紙", the form of the cash book. A program
# without the form's style file asks for a style or tells what is missing: that
# is closed and the plain paper chosen again.
windows=$(xdotool search --onlyvisible --pid "$app" | wc -l)
click 35 211 1.5
if [[ $(xdotool search --onlyvisible --pid "$app" | wc -l) -gt $windows ]]; then
  focus_top
  xdotool key Escape
  sleep 0.8
  click 35 191 1.5
fi
window_shot print_form
fit print_form
xdotool mousemove 120 500 click --repeat 10 5
area_shot print_offsets "250x330+10+540"
xdotool mousemove 120 500 click --repeat 10 4
click 35 191 1.5

# The manual in its own window: the contents, then the printing chapter.
focus_main
click 157 43
xdotool key alt+h
sleep 0.5
xdotool key h
sleep 1.5
help=$(xdotool search --onlyvisible --name "Tallyrix6 マニュアル" | tail -n 1)
sleep 1
import -window "$help" "$docs/help_contents.png"
echo "$docs/help_contents.png"
read -r hx hy < <(xdotool getwindowgeometry "$help" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
xdotool windowfocus --sync "$help"
# "9. 印刷" in the contents table.
xdotool mousemove $((hx + 40)) $((hy + 349)) click 1
sleep 1.5
import -window "$help" "$docs/help_printing.png"
echo "$docs/help_printing.png"
xdotool key Escape
sleep 0.5

# A save makes a backup copy; the backup menu lists it.
focus_main
xdotool key ctrl+s
sleep 1
focus_top
xdotool key Return
sleep 0.5
focus_main
xdotool key alt+b
area_shot backup_menu "400x235+245+8"
xdotool key Escape
sleep 0.5

# One entry unsaved, then the program killed: the next start offers it back.
focus_main
click 702 163
xdotool key F5
sleep 1
focus_top
xdotool key Down Tab
xdotool type --delay 40 "店頭売上"
xdotool key Tab
xdotool type "3000"
xdotool key Return
sleep 0.8
xdotool key Escape
sleep 1.5
kill -9 "$app"
wait "$app" 2>/dev/null || true
sleep 1
start_app "$year"
window_shot recovery_question
xdotool key Escape
sleep 1
stop_app

# The next year made from the sample year, then the sample year again and the
# update of the next year's carried balances.
cp examples/sample.exv "$year"
start_app "$year"
focus_main
click 65 43
click 757 82 1.5
focus_top
xdotool type --delay 20 "$next"
xdotool key Return
sleep 1.5
focus_top
xdotool key Return
sleep 0.8
focus_main
xdotool key ctrl+o
sleep 1.5
focus_top
xdotool type --delay 20 "$year"
xdotool key Return
sleep 1.5
focus_main
click 884 82 1.5
focus_top
xdotool type --delay 20 "$next"
xdotool key Return
window_shot next_year_carry
xdotool key Escape
sleep 0.5
stop_app
