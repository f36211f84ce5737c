#!/usr/bin/env bash
# A shop's week entered by keyboard alone, as a new user enters it: 25 entries
# over six days with transfers to the bank and to petty cash, a correction and
# a deletion, into a fresh year of this calendar year (the week before today).
# Counts the keys that are not text (Enter, Tab, F5, arrows, answers to
# questions) and takes screenshots; at the end the year is saved and its
# balances are checked against the week's own sums.
#
# Usage: tools/keyboard-week.sh [BUILD_DIR] [OUT_DIR]
# Needs xdotool, xmodmap, ImageMagick's import and a display with a window manager:
# $DISPLAY, or else a virtual one started here (Xvfb and openbox).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-/tmp/keyboard-week}")
mkdir -p "$out"
work=$(mktemp -d)
pids=()
restore_keymap() { :; }
cleanup() {
    restore_keymap
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

year=$(date +%Y)
first=$(date -d '6 days ago' +%Y/%m/%d)
if [[ ${first:0:4} != "$year" ]]; then
    echo "the week before today begins in another year; run it after the 7th of January" >&2
    exit 1
fi

# The year: calendar months, 30,000 yen in the till, one petty-cash and one bank book.
{
    printf 'z,小口,店頭レジ,5000,\r\nz,預金,地元信金,200000,\r\n'
    for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
        last=$(date -d "$year-$m-01 +1 month -1 day" +%d)
        printf 'f,%s/%s/01,%s/%s/%s,0\r\n' "$year" "$m" "$year" "$m" "$last"
    done
    printf 'g,30000,1,1,%s,\r\n' "$year"
} | iconv -f UTF-8 -t CP932 >"$work/week.exv"

if [[ -z ${DISPLAY:-} ]]; then
    export DISPLAY=:91
    Xvfb "$DISPLAY" -screen 0 1440x900x24 >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
    # Without a window manager a new dialog would not take the keyboard.
    if ! command -v openbox >/dev/null; then
        echo "a virtual display needs openbox (apt-get install openbox)" >&2
        exit 1
    fi
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
fi
TALLYRIX6_DATA_DIR="$work/data" "$build/bin/tallyrix6" "$work/week.exv" >"$work/program.log" 2>&1 &
pids+=($!)
window=$(xdotool search --sync --name '^Tallyrix6-Tallyrix' | head -1)
sleep 2
xdotool windowactivate --sync "$window"
# Every character the week types gets a key of its own for the run: xdotool
# would otherwise map each one to a spare key just before typing it, and a
# character typed before the program has read the new mapping comes out as
# another one or not at all.
export LC_ALL=C.UTF-8
keymap=$(xmodmap -pke)
restore_keymap() { xmodmap - <<<"$keymap"; }
code=140
for c in $(grep -E '^(entry|transfer|t) ' "$0" | grep -oP '[^\x00-\x7F]' | sort -u); do
    printf 'keycode %d = U%04X\n' "$code" "'$c"
    code=$((code + 1))
done | xmodmap -
sleep 1
xdotool windowactivate --sync "$window"

controls=0
entries=0
expected_cash=30000
expected_petty=5000
expected_bank=200000

settle() { sleep "${1:-0.25}"; }
# Keys that are not text: each one counted.
k() {
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        controls=$((controls + 1))
        settle
    done
}
# Text typed into a field (with an input method this is what it commits).
t() {
    xdotool type --delay 100 "$1"
    settle
}
# A key that opens or closes a dialog or question: counted, and the next keys
# wait until the window manager has given the keyboard to the next window.
kw() {
    local before i
    before=$(xdotool getactivewindow)
    k "$1"
    for ((i = 0; i < 50; ++i)); do
        [[ $(xdotool getactivewindow) != "$before" ]] && break
        sleep 0.1
    done
    settle 0.3
}
shot() { import -window root "$out/$1.png"; }

# One entry in the open dialog, which has the keyboard in its title field (as
# when it opens, and after each registration with the title kept and selected).
# TITLE is typed there; SAME means the title of the entry before is kept (Enter).
# SIGN is the side the entry must land on: + income, - expense.
entry() {
    local title=$1 description=$2 amount=$3 sign=$4 same=${5:-}
    if [[ -z $same ]]; then
        t "$title"
    fi
    k Return
    t "$description"
    k Return
    t "$amount"
    k Return
    entries=$((entries + 1))
    if [[ -n ${KEYBOARD_WEEK_DEBUG:-} ]]; then shot "debug-$entries"; fi
    expected_cash=$((expected_cash ${sign} amount))
}
# A transfer from the main cash book to the book on list page PAGE (1 petty
# cash, 2 bank): an expense of the cash book, an income of the other book.
transfer() {
    local page=$1 name=$2 description=$3 amount=$4
    for ((i = 0; i < page; ++i)); do k ctrl+Tab; done
    t "$name"
    k Return
    t "$description"
    k Return
    t "$amount"
    k Return
    # Back to the titles; the title field keeps the keyboard.
    for ((i = 0; i < page; ++i)); do k ctrl+shift+Tab; done
    entries=$((entries + 1))
    expected_cash=$((expected_cash - amount))
    if ((page == 1)); then
        expected_petty=$((expected_petty + amount))
    else
        expected_bank=$((expected_bank + amount))
    fi
}
next_day() { k Next; }

shot 00-start
# Monday: the dialog opens on today; six days back.
kw F5
settle 1 # the first opening builds the dialog
k Prior Prior Prior Prior Prior Prior
entry 売上 店頭売上 38500 +
entry 仕入 野菜仕入 12800 -
transfer 2 地元信金 預け入れ 20000
entry 消耗品費 レジ袋 1280 -
shot 01-monday
next_day # Tuesday
entry 売上 店頭売上 41200 +
transfer 1 店頭レジ 小口へ補充 10000
entry 通信費 電話代 5400 -
entry 旅費交通費 バス代 960 -
entry 雑費 ゴミ袋 330 -
next_day # Wednesday
entry 売上 店頭売上 35700 +
entry 仕入 果物仕入 9600 -
entry 接待交際費 手土産 2160 -
entry 水道光熱費 電気代 8240 -
next_day # Thursday: the deposit before the day's sales takes the till below zero.
k ctrl+Tab ctrl+Tab
t 地元信金
k Return
t 預け入れ
k Return
t 80000
kw Return
shot 02-negative-cash-question
kw y
k ctrl+shift+Tab ctrl+shift+Tab
entries=$((entries + 1))
expected_cash=$((expected_cash - 80000))
expected_bank=$((expected_bank + 80000))
entry 売上 店頭売上 44100 +
entry 広告宣伝費 チラシ印刷 6600 -
entry 雑収入 段ボール売却 500 +
next_day # Friday
entry 売上 店頭売上 52300 +
entry 仕入 野菜仕入 15400 -
entry 福利厚生費 お茶代 864 -
entry 修繕費 棚の修理 3300 -
next_day # Saturday
entry 売上 店頭売上 61800 +
entry 売上 店頭売上 8800 + same
entry 給料手当 アルバイト代 24000 -
entry 支払手数料 振込手数料 440 -
shot 03-saturday
kw Escape
entry_controls=$controls
shot 04-ledger-after-the-week

# The correction: Saturday's fee was 330, not 440. The ledger selects the
# entry registered last, the fee.
kw ctrl+F5
k Return
t 330
kw Return
expected_cash=$((expected_cash + 440 - 330))
shot 05-after-the-correction
# The deletion: Friday's tea was paid from the till by mistake (five rows up).
k Up Up Up Up Up
kw ctrl+F5
kw alt+d
shot 06-deletion-question
kw y
expected_cash=$((expected_cash + 864))
shot 07-after-the-deletion

kw ctrl+s
kw Return
shot 08-saved

echo "entries: $entries (and one correction, one deletion)"
awk -v c="$entry_controls" -v e="$entries" \
    'BEGIN { printf "control keys of the entries: %d, %.1f per entry\n", c, c / e }'
echo "control keys in all (with the correction, the deletion and the save): $controls"
echo "expected: cash $expected_cash, petty cash $expected_petty, bank $expected_bank"
balances=$("$build/bin/tallyrix6-cli" balances "$work/week.exv" --month "$(date +%-m)")
echo "saved:"
echo "$balances"
# The balance of the month shown is the fourth column.
saved() { awk -F'\t' -v kind="$1" '$1 == kind { print $4 }' <<<"$balances"; }
if [[ $(saved 現金) != "$expected_cash" || $(saved 小口) != "$expected_petty" ||
      $(saved 預金) != "$expected_bank" ]]; then
    echo "the saved balances are not the week's" >&2
    exit 1
fi
echo "the saved balances are the week's"

# The table of the month on screen follows an entry made over it (its tool
# button is the one click of the week: the entry commands are off on the table page).
k ctrl+e
shot 09-table
xdotool mousemove --window "$window" 175 72 click 1
for ((i = 0; i < 50; ++i)); do
    [[ $(xdotool getactivewindow) != "$window" ]] && break
    sleep 0.1
done
settle 1
entry 売上 店頭売上 1000 +
kw Escape
shot 10-table-after-an-entry

