# Sourced by the scripts that type through a real input method (ime-session.sh,
# keyboard-week.sh).

# Writes fcitx5's profile into DIR (its configuration folder): the US keyboard
# and Mozc, Ctrl+Space between them, Mozc the one switched on.
write_fcitx_profile() { # DIR
  mkdir -p "$1"
  cat >"$1/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE
}
