#!/usr/bin/env bash
# A shop's week entered by keyboard alone, as a new user types it: 25 entries
# over six days with transfers to the bank and to petty cash, a correction, a
# deletion, the next year made and, after a late receipt, its carry updated,
# into a fresh year of this
# calendar year (the week before today). Only what a keyboard has is typed:
# titles and books by their code, dates as digits, amounts as digits, and
# descriptions either in ASCII with the input method off or in Japanese through
# fcitx5 + Mozc (romaji, Space to convert, Enter to commit).
#
# Every key press is counted except the characters of descriptions and amounts;
# the input method's conversion keys of a description (Space, Enter) are shown
# apart. At the end the year is saved and its balances are checked against the
# week's own sums, and the next year's opening balances against its closing.
#
# Usage: tools/keyboard-week.sh [--grid] [--mozc] [BUILD_DIR] [OUT_DIR]
#   --grid  the week is typed straight into the ledger grid (the setting is
#           turned on for the run) instead of the entry dialog, and corrected
#           and deleted there; the two entries after the week go through the
#           dialog (F5) in both runs
#   --mozc  descriptions in Japanese through fcitx5 + Mozc. Mozc does not run
#           as root: run the script as another user (runuser -u USER -- ...);
#           it starts its own D-Bus session and fcitx5 with a scratch profile.
# Needs xdotool and ImageMagick's import, and a display with a window manager:
# $DISPLAY, or else a virtual one started here (Xvfb and openbox).
set -euo pipefail
cd "$(dirname "$0")/.."

grid=0
mozc=0
args=()
for a in "$@"; do
    case $a in
    --grid) grid=1 ;;
    --mozc) mozc=1 ;;
    *) args+=("$a") ;;
    esac
done
build=$(realpath "${args[0]:-build}")
out=$(realpath -m "${args[1]:-/tmp/keyboard-week}")

if ((mozc)); then
    if ((EUID == 0)); then
        echo "Mozc does not start as root: run this as another user, e.g." >&2
        echo "  runuser -u USER -- $0 $*" >&2
        exit 1
    fi
    for c in fcitx5 fcitx5-remote dbus-run-session; do
        command -v "$c" >/dev/null || {
            echo "--mozc needs $c (apt-get install fcitx5 fcitx5-mozc fcitx5-frontend-qt6 dbus)" >&2
            exit 1
        }
    done
    if [[ -z ${KEYBOARD_WEEK_SESSION:-} ]]; then
        # A D-Bus session of its own, so that fcitx5 and the program find each other.
        KEYBOARD_WEEK_SESSION=1 exec dbus-run-session -- "$0" "$@"
    fi
fi

mkdir -p "$out"
rm -f "$out/keys.txt" "$out/ime-states.txt"
work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # fcitx5 writes its configuration as it ends.
    wait "${pids[@]}" 2>/dev/null || true
    rm -rf "$work" || true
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
    Xvfb "$DISPLAY" -screen 0 1440x900x24 -nolisten tcp >/dev/null 2>&1 &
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
if ((mozc)); then
    # A scratch profile: the keyboard and Mozc, Ctrl+Space between them.
    export XDG_CONFIG_HOME="$work/config"
    # shellcheck source=tools/fcitx-profile.sh
    source tools/fcitx-profile.sh
    write_fcitx_profile "$XDG_CONFIG_HOME/fcitx5"
    export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx
    fcitx5 --replace >"$work/fcitx5.log" 2>&1 &
    pids+=($!)
    sleep 3
else
    export QT_IM_MODULE=
fi
start_program() {
    TALLYRIX6_DATA_DIR="$work/data" "$build/bin/tallyrix6" "$work/week.exv" >"$work/program.log" 2>&1 &
    pids+=($!)
    window=$(xdotool search --sync --name '^Tallyrix6-Tallyrix' | head -1)
}
start_program
if ((grid)); then
    # The first start provisions the data folder; the setting goes into it.
    # Closed as a user closes it, so that no lock of the year stays behind.
    sleep 2
    xdotool windowactivate --sync "$window" key alt+F4
    wait "${pids[-1]}" 2>/dev/null || true
    while xdotool search --name '^Tallyrix6-Tallyrix' >/dev/null; do sleep 0.2; done
    (umask 077 && printf '[GRID_ENTRY]=TRUE\r\n' >>"$work/data/tallyrix.conf")
    sleep 1
    start_program
fi
sleep 2
xdotool windowactivate --sync "$window"
export LC_ALL=C.UTF-8

controls=0    # keys that are not the text of a description or an amount
conversions=0 # the input method's Space and Enter of a description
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
        echo "$key" >>"$out/keys.txt"
        settle
    done
}
# Characters typed: a code, a day, an answer (counted, one key each).
kc() {
    xdotool type --delay 100 "$1"
    controls=$((controls + ${#1}))
    echo "$1" >>"$out/keys.txt"
    settle
}
# The text of an amount (not counted).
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
# Waits (up to 10 s) until a window other than the main one has the keyboard:
# a notice shown after a slow step.
wait_dialog() {
    local i
    for ((i = 0; i < 100; ++i)); do
        [[ $(xdotool getactivewindow) != "$window" ]] && break
        sleep 0.1
    done
    settle 0.3
}
shot() { import -window root "$out/$1.png"; }
# fcitx5's state for the field with the keyboard: 2 on, 1 off.
ime_state() { fcitx5-remote 2>/dev/null || echo 0; }
# The input method as the field needs it (on for a description, off for the
# rest); a Ctrl+Space that the program did not spare the user is counted.
ime() {
    ((mozc)) || return 0
    local want=$1 state
    # The program switches it as the field takes the keyboard, and once more
    # a little later for a window fcitx5 has only just heard of.
    settle 0.6
    state=$(ime_state)
    echo "$want $state" >>"$out/ime-states.txt"
    if [[ $want == on && $state == 1 ]] || [[ $want == off && $state == 2 ]]; then
        k ctrl+space
        ime_toggles=$((ime_toggles + 1))
    fi
}
ime_toggles=0
# A description: ASCII as it stands, or its romaji through Mozc, converted and
# committed; the Enter that commits must not move on (checked by the balances:
# an entry registered early would lack its amount and be refused).
describe() {
    local romaji=$1
    ime on
    xdotool type --delay 100 "$romaji"
    settle
    if ((mozc)); then
        xdotool key space
        settle 0.4
        if ((!described)); then shot 01-description-converting; fi
        xdotool key Return
        conversions=$((conversions + 2))
        settle
        # Committed, not registered: the entry still lacks its amount.
        if ((!described)); then shot 01-description-committed; fi
    fi
    described=1
}
described=0

# The rest of an entry once its title is chosen, in the dialog and in the
# grid alike: the description, the amount, Enter to register, and the week's
# sums. SIGN is + or - (the main cash book), petty (a petty-cash expense),
# transfer, or question (a transfer that asks about negative cash).
describe_and_register() { # ROMAJI AMOUNT SIGN
    local romaji=$1 amount=$2 sign=$3
    describe "$romaji"
    k Return
    # The amount fields take no input method at all (digits go straight in;
    # a digit caught by Mozc would leave the amount empty and the balances wrong).
    t "$amount"
    if [[ $sign == question ]]; then kw Return; else k Return; fi
    entries=$((entries + 1))
    if [[ -n ${KEYBOARD_WEEK_DEBUG:-} ]]; then shot "debug-$entries"; fi
    case $sign in
    +) expected_cash=$((expected_cash + amount)) ;;
    -) expected_cash=$((expected_cash - amount)) ;;
    petty) expected_petty=$((expected_petty - amount)) ;;
    esac
}

# One entry. CODE is the title's code in the master (or, for a transfer, the
# other book's code after the titles); SAME means the title of the entry before
# is kept (Enter on it).
entry() {
    local code=$1 romaji=$2 amount=$3 sign=$4
    ime off
    if [[ $code == same ]]; then
        k Return
    else
        kc "$code"
        k Return
    fi
    describe_and_register "$romaji" "$amount" "$sign"
}
# A transfer from the main cash book: the book's page of the dialog (petty cash
# after the titles, the bank pages before them: the pages wrap around), the
# book by its number there, and back to the titles afterwards.
transfer() { # BOOK ROMAJI AMOUNT [question]
    local book=$1 romaji=$2 amount=$3
    ime off
    if [[ $book == petty ]]; then k ctrl+Tab; else k ctrl+shift+Tab; fi
    entry 1 "$romaji" "$amount" "${4:-transfer}"
    if [[ ${4:-} == question ]]; then
        shot 02-negative-cash-question
        kw y
    fi
    if [[ $book == petty ]]; then k ctrl+shift+Tab; else k ctrl+Tab; fi
    expected_cash=$((expected_cash - amount))
    if [[ $book == petty ]]; then
        expected_petty=$((expected_petty + amount))
    else
        expected_bank=$((expected_bank + amount))
    fi
}
# The day of the entries: typed into the date field (Alt+H) the first time,
# then the next day by Page Down.
first_day() {
    k alt+h
    kc "$(date -d '6 days ago' +%-d)"
    k Return
}
next_day() { k Next; }

# Codes of the shipped business master.
declare -A code=(
    [売上]=1 [雑収入]=2 [仕入]=4 [給料手当]=5 [福利厚生費]=7 [旅費交通費]=8 [通信費]=9
    [広告宣伝費]=11 [接待交際費]=12 [消耗品費]=14 [水道光熱費]=16 [修繕費]=19
    [支払手数料]=22 [雑費]=29
)


# The same entry typed into the ledger's empty row at the end: Enter there (or
# the digits of another day) starts the row, the title by its code or reading.
grid_day="" # digits of a day to type on the next row, once
grid_started=0
grid_entry() {
    local title=$1 romaji=$2 amount=$3 sign=$4
    if ((!grid_started)); then
        # The ledger opens on its first row; the rows are typed at its end.
        k ctrl+End
        grid_started=1
    fi
    if [[ -n $grid_day ]]; then
        kc "$grid_day"
        grid_day=""
    fi
    k Return
    # The title: the first field of the row that takes the input method (the
    # ledger takes none, so its state there says nothing).
    ime off
    kc "$title"
    k Return
    describe_and_register "$romaji" "$amount" "$sign"
}
# The grid offers another book as the title, found by the reading of its kind.
grid_transfer() { # BOOK ROMAJI AMOUNT [question]
    local book=$1 romaji=$2 amount=$3
    if [[ $book == petty ]]; then
        grid_entry koguchi "$romaji" "$amount" "${4:-transfer}"
    else
        grid_entry yokin "$romaji" "$amount" "${4:-transfer}"
    fi
    if [[ ${4:-} == question ]]; then
        shot 02-negative-cash-question
        kw y
    fi
    expected_cash=$((expected_cash - amount))
    if [[ $book == petty ]]; then
        expected_petty=$((expected_petty + amount))
    else
        expected_bank=$((expected_bank + amount))
    fi
}

# An expense paid from petty cash: Ctrl+2 shows its book (the only one of its
# kind needs no chooser) and, in the dialog, the entry goes on there; Ctrl+1
# goes back to the main cash book, on the same day.
petty() { # TITLE ROMAJI AMOUNT DAY
    local title=$1 romaji=$2 amount=$3 day=$4
    if ((grid)); then
        kw ctrl+2
        kw Return # the ledger's chooser: its first book is chosen already
        grid_started=0
        grid_day=$day
        grid_entry "${code[$title]}" "$romaji" "$amount" petty
    else
        kw ctrl+2
        entry "${code[$title]}" "$romaji" "$amount" petty
    fi
    shot 03-petty-cash
    if ((grid)); then
        k ctrl+1
        grid_started=0
        grid_day=$day
    else
        kw ctrl+1
    fi
}
# One entry of the week: TITLE SIGN DESCRIPTION(romaji) AMOUNT
e() {
    local title=$1 sign=$2 romaji=$3 amount=$4
    if ((grid)); then
        grid_entry "${code[$title]}" "$romaji" "$amount" "$sign"
    elif [[ $title == same ]]; then
        entry same "$romaji" "$amount" "$sign"
    else
        entry "${code[$title]}" "$romaji" "$amount" "$sign"
    fi
}
tr() { if ((grid)); then grid_transfer "$@"; else transfer "$@"; fi; }
day() { # the day of the month of the week's next day
    if ((grid)); then grid_day=$1; else next_day; fi
}
code[same]=1 # in the grid, the title is typed again

shot 00-start
if ((grid)); then
    grid_day=$(date -d '6 days ago' +%-d)
else
    kw F5
    settle 1 # the first opening builds the dialog
    first_day
fi
# Monday
e 売上 + tentouuriage 38500
e 仕入 - yasaishiire 12800
tr bank azukeire 20000
e 消耗品費 - rejibukuro 1280
shot 01-monday
day "$(date -d '5 days ago' +%-d)" # Tuesday
e 売上 + tentouuriage 41200
tr petty koguchihehojuu 10000
e 通信費 - denwadai 5400
e 旅費交通費 - basudai 960
e 雑費 - gomibukuro 330
day "$(date -d '4 days ago' +%-d)" # Wednesday
e 売上 + tentouuriage 35700
e 仕入 - kudamonoshiire 9600
e 接待交際費 - temiyage 2160
e 水道光熱費 - denkidai 8240
day "$(date -d '3 days ago' +%-d)" # Thursday: the deposit before the day's sales takes the till below zero.
tr bank azukeire 80000 question
e 売上 + tentouuriage 44100
e 広告宣伝費 - chirashiinsatsu 6600
e 雑収入 + danbo-rubaikyaku 500
day "$(date -d '2 days ago' +%-d)" # Friday
e 売上 + tentouuriage 52300
e 仕入 - yasaishiire 15400
e 福利厚生費 - ochadai 864
day "$(date -d '1 day ago' +%-d)" # Saturday
e 売上 + tentouuriage 61800
e same + tentouuriage 8800
petty 消耗品費 sentakuzai 660 "$(date -d '1 day ago' +%-d)"
e 給料手当 - arubaitodai 24000
e 支払手数料 - furikomitesuuryou 440
shot 03-saturday
if ((!grid)); then kw Escape; fi
entry_controls=$controls
echo "-- the week's entries end here" >>"$out/keys.txt"
entry_conversions=$conversions
week_entries=$entries
shot 04-ledger-after-the-week


# The saved year against the week's own sums.
check_balances() { # FILE LABEL
    local balances
    balances=$("$build/bin/tallyrix6-cli" balances "$1" --month "$(date +%-m)")
    echo "$2:"
    echo "$balances"
    saved() { awk -F'\t' -v kind="$1" '$1 == kind { print $4 }' <<<"$balances"; }
    if [[ $(saved 現金) != "$expected_cash" || $(saved 小口) != "$expected_petty" ||
          $(saved 預金) != "$expected_bank" ]]; then
        echo "the saved balances are not the week's: cash $expected_cash, petty cash" \
            "$expected_petty, bank $expected_bank expected" >&2
        exit 1
    fi
}
report() {
    echo "entries of the week: $week_entries"
    awk -v c="$entry_controls" -v e="$week_entries" -v v="$entry_conversions" 'BEGIN {
        printf "keys of the entries besides the text: %d, %.2f per entry\n", c, c / e
        printf "input-method keys converting descriptions (Space, Enter): %d\n", v }'
    echo "Ctrl+Space pressed because a field had the input method wrong: $ime_toggles"
    echo "keys in all (with what follows the entries): $controls"
}

if ((grid)); then
    # The correction: Saturday's fee was 330, not 440. The ledger is on the
    # empty row after the entries; the fee is three rows up (past the month's
    # total and carry). F2 edits it in place; Enter goes along to its amount,
    # selected, and registers it.
    k Up Up Up
    k F2
    k Return Return Return
    t 330
    k Return
else
    # The correction: Saturday's fee was 330, not 440. The ledger selects the
    # entry registered last, the fee; the dialog opens on its description.
    kw ctrl+F5
    k Return
    k ctrl+a
    t 330
    kw Return
fi
expected_cash=$((expected_cash + 440 - 330))
shot 05-after-the-correction
# The deletion: Friday's tea was paid from the till by mistake (four rows up).
k Up Up Up Up
if ((grid)); then
    kw Delete
else
    kw ctrl+F5
    kw alt+d
fi
shot 06-deletion-question
kw y
expected_cash=$((expected_cash + 864))
shot 07-after-the-deletion
kw ctrl+s
kw Return
shot 08-saved

# The table of the month follows an entry made while it is on screen: Esc
# leads back to the ledger, F5 enters, Ctrl+E shows the table again.
k ctrl+e
shot 09-table
k Escape
kw F5
settle 1
entry "${code[売上]}" tentouuriage 1000 +
kw Escape
k ctrl+e
shot 10-table-after-an-entry
k Escape

# The next year, made from the year (saved first; Enter on the proposed name).
k alt+f Down Down
kw Return
kw y # the entry over the table is saved first
kw Return # the notice of the save
kw Return # the proposed file name
wait_dialog # the year is written, then its notice shows
shot 11-next-year
kw Return # its notice
next_file=$(ls "$work"/week_*.exv)

# A late receipt of the year, after its next year was made: the year opened
# again (its name typed into the file dialog), the receipt entered, and the
# next year's carry updated from the file the program proposes.
kw ctrl+o
kc week.exv
kw Return
settle 1
kw F5
entry "${code[雑収入]}" zasshuunyuu 700 +
kw Escape
k alt+f Down Down Down
kw Return
kw y # the late receipt is saved first
kw Return # the notice of the save
kw Return # the proposed next year
wait_dialog
shot 12-carry
kw Return # はい: the closing balances go into the next year
wait_dialog
shot 13-carry-updated
kw Return # its notice
all_controls=$controls

report
check_balances "$work/week.exv" "saved"
echo "the saved balances are the week's"
next=$("$build/bin/tallyrix6-cli" balances "$next_file" --month 1)
echo "the next year, $(basename "$next_file"), at its first month:"
echo "$next"
opening() { awk -F'\t' -v kind="$1" '$1 == kind { print $4 }' <<<"$next"; }
if [[ $(opening 現金) != "$expected_cash" || $(opening 小口) != "$expected_petty" ||
      $(opening 預金) != "$expected_bank" ]]; then
    echo "the next year does not open with this year's closing balances" >&2
    exit 1
fi
echo "the next year opens with this year's closing balances, the late receipt's included"
