#!/usr/bin/env bash
# The program on a desktop with a real Japanese input method: Xvfb, openbox and
# a D-Bus session with fcitx5 and Mozc, run by an ordinary user (Mozc does not
# start as root). Without a command it checks the entry dialog: at each F5 摘要
# comes up with the input method on, a description typed in romaji converts to
# kanji, the amount is typed as digits. Screenshots (look at them) and the input
# method's states go to OUT_DIR; the exit status says whether 摘要 was on each time.
#
# Usage: tools/ime-session.sh [BUILD_DIR] [OUT_DIR] [-- COMMAND...]
#   run as root: the user $IME_USER (default tester) is made when missing and
#   runs the session; run as a user: that user does. A COMMAND runs inside the
#   session instead of the check, with $T6 the copied program folder.
# Needs fcitx5, fcitx5-mozc, fcitx5-frontend-qt6, xvfb, openbox, xdotool, imagemagick.
set -euo pipefail

if [[ ${1:-} == --session ]]; then
  # Inside dbus-run-session: fcitx5 first, then the command or the check.
  shift
  out=$1
  shift
  fcitx5 -d >"$out/fcitx5.log" 2>&1
  # Asked before it owns its name, fcitx5-remote would have D-Bus start a second one.
  for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null |
      grep -q 'boolean true' && break
    sleep 0.2
  done
  sleep 2 # Mozc's server starts on the first use
  if (($#)); then
    exec "$@"
  fi
  umask 077
  work=$(mktemp -d)
  cp "$T6/../sample.exv" "$work/year.exv"
  TALLYRIX6_DATA_DIR="$work/data" TMPDIR="$work" "$T6/tallyrix6" "$work/year.exv" \
    >"$out/program.log" 2>&1 &
  program=$!
  window=$(timeout 30 xdotool search --sync --name '^Tallyrix6-Tallyrix' | head -1)
  sleep 2
  xdotool windowactivate --sync "$window"
  sleep 1 # fcitx5 hears of the window's input context
  status=0
  for round in 1 2 3; do
    xdotool key F5
    sleep 1.5
    xdotool type 1 # the first title by its code; Enter goes on to 摘要
    xdotool key Return
    sleep 0.8
    state=$(fcitx5-remote)
    echo "F5 #$round: 摘要 has the keyboard, input method $([[ $state == 2 ]] && echo on || echo off) ($(fcitx5-remote -n))" |
      tee -a "$out/states.txt"
    [[ $state == 2 ]] || status=1
    xdotool type --delay 80 kaimono
    sleep 0.4
    xdotool key space
    sleep 0.8
    import -window root "$out/f5-$round-description.png"
    xdotool key Return # commits the conversion
    sleep 0.4
    xdotool key Return # on to the amount
    sleep 0.4
    xdotool type --delay 80 1200
    sleep 0.4
    import -window root "$out/f5-$round-amount.png"
    xdotool key Escape
    sleep 1
  done
  kill "$program" 2>/dev/null || true
  rm -rf "$work"
  exit "$status"
fi

if [[ ${1:-} == --desktop ]]; then
  # As the user: the display and the window manager around the D-Bus session.
  shift
  out=$1
  shift
  export DISPLAY=${IME_DISPLAY:-:78} LC_ALL=C.UTF-8
  export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx
  Xvfb "$DISPLAY" -screen 0 1440x900x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  xvfb=$!
  sleep 1
  openbox >"$out/openbox.log" 2>&1 &
  wm=$!
  sleep 1
  status=0
  dbus-run-session -- "$0" --session "$out" "$@" || status=$?
  kill "$wm" "$xvfb" 2>/dev/null || true
  exit "$status"
fi

cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-/tmp/ime-session}")
shift $(($# < 2 ? $# : 2))
[[ ${1:-} == -- ]] && shift
script=$(realpath "$0")
mkdir -p "$out"
rm -f "$out/states.txt"

# The program, the sample year and this script where the user can read them.
shared=$(mktemp -d /tmp/ime-session.XXXXXX)
trap 'rm -rf "$shared"' EXIT
cp -r "$build/bin" "$shared/bin"
cp examples/sample.exv "$shared/sample.exv"
cp "$script" "$shared/ime-session.sh"
chmod -R a+rX "$shared"
export T6=$shared/bin

# shellcheck source=tools/fcitx-profile.sh
source "$(dirname "$script")/fcitx-profile.sh"

if [[ $(id -u) -eq 0 ]]; then
  user=${IME_USER:-tester}
  id "$user" >/dev/null 2>&1 || useradd -m "$user"
  home=$(getent passwd "$user" | cut -d: -f6)
  if [[ ! -f $home/.config/fcitx5/profile ]]; then
    write_fcitx_profile "$home/.config/fcitx5"
    chown -R "$user:" "$home/.config"
  fi
  chown -R "$user:" "$out"
  status=0
  su "$user" -c "$(printf '%q ' env T6="$T6" IME_DISPLAY="${IME_DISPLAY:-:78}" \
    "$shared/ime-session.sh" --desktop "$out" "$@")" || status=$?
  exit "$status"
fi
if [[ ! -f $HOME/.config/fcitx5/profile ]]; then
  write_fcitx_profile "$HOME/.config/fcitx5"
fi
"$shared/ime-session.sh" --desktop "$out" "$@"
