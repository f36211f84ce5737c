#!/usr/bin/env bash
# tools/bench-vs-ledger.sh [RUNS]
#
# Times `tallyrix6-cli balances` against ledger-cli's `ledger bal Assets` on the
# same entries, side by side: a generated year of 100,000 entries in 30 books
# (and one of 20,000) and the same year as a ledger-cli journal, one account per
# book (tallyrix6-yeargen --ledger). The two commands run alternately, RUNS
# times each (default 5); the script prints both medians, their ratio and both
# peak memories, after checking that both give the same total of the books.
# The times are wall times to the millisecond, taken around each run with
# bash's clock (/usr/bin/time, which counts hundredths of a second, gives the
# peak memory only; its own start is in both figures).
# Installs Debian's ledger and time packages when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
source tools/script-common.sh

missing=()
command -v ledger >/dev/null || missing+=(ledger)
[[ -x /usr/bin/time ]] || missing+=(time)
if (( ${#missing[@]} > 0 )); then
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi
build_targets tallyrix6-cli tallyrix6-yeargen
cli="$build_dir/bin/tallyrix6-cli"
make_work_folder

# Runs the command and appends its wall time in microseconds and its peak
# memory in KiB to FILE.
timed() {  # FILE COMMAND...
  local file=$1 start end
  shift
  start=${EPOCHREALTIME/[^0-9]/}
  /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null
  end=${EPOCHREALTIME/[^0-9]/}
  echo "$(( end - start )) $(<"$work/peak")" >>"$file"
}

for entries in 100000 20000; do
  year="$work/year-$entries.exv"
  journal="$work/year-$entries.ledger"
  "$build_dir/bin/tallyrix6-yeargen" "$entries" "$year" --ledger "$journal"
  ours_total=$("$cli" balances "$year" | awk -F'\t' '{ s += $4 } END { print s }')
  ledger_total=$(ledger -f "$journal" bal Assets | tail -1 | tr -d ' ')
  if [[ "$ours_total" != "$ledger_total" ]]; then
    echo "bench-vs-ledger.sh: the totals differ: $ours_total and $ledger_total" >&2
    exit 1
  fi
  : >"$work/ours" ; : >"$work/theirs"
  for (( r = 0; r < runs; r++ )); do
    timed "$work/ours" "$cli" balances "$year"
    timed "$work/theirs" ledger -f "$journal" bal Assets
  done
  ours_us=$(cut -d' ' -f1 "$work/ours" | median)
  theirs_us=$(cut -d' ' -f1 "$work/theirs" | median)
  ours_s=$(awk -v us="$ours_us" 'BEGIN { printf "%.3f", us / 1e6 }')
  theirs_s=$(awk -v us="$theirs_us" 'BEGIN { printf "%.3f", us / 1e6 }')
  ours_mib=$(cut -d' ' -f2 "$work/ours" | sort -n | tail -1 | awk '{ printf "%.0f", $1 / 1024 }')
  theirs_mib=$(cut -d' ' -f2 "$work/theirs" | sort -n | tail -1 | awk '{ printf "%.0f", $1 / 1024 }')
  ratio=$(awk -v a="$ours_us" -v b="$theirs_us" 'BEGIN { printf "%.1f", (a > 0) ? b / a : 0 }')
  size_mib=$(stat -c %s "$year" | awk '{ printf "%.1f", $1 / 1048576 }')
  echo "$entries entries ($size_mib MiB, total $ours_total): tallyrix6-cli balances ${ours_s} s," \
       "${ours_mib} MiB; ledger bal ${theirs_s} s, ${theirs_mib} MiB; ledger takes ${ratio}x as long"
done
