#!/usr/bin/env bash
# tools/bench-start.sh [RUNS]
#
# Times the program from its start until it shows a year given on the command
# line: a generated year of 100,000 entries in 30 books (tallyrix6-yeargen),
# and the same 30 books without entries for the fixed cost of a start. The
# program runs RUNS times on each (default 5) on the offscreen platform with
# TALLYRIX6_REPORT_SHOWN set: once its ledger grid has painted the year it
# writes "shown after N ms", N counted from the process's start (to a clock
# tick, 10 ms, above it), and quits. The script prints the median and the
# longest N, and the median wall time until the program had ended.
#
# The data folder is set up by a first start that is not timed, as the first
# start after installing does: the timed starts are those of a program in use.
# A start that shows a dialog before the year, or does not show the year
# within 60 s, stops the script with what the program wrote.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
source tools/script-common.sh

build_targets tallyrix6 tallyrix6-yeargen tallyrix_assets
program="$build_dir/bin/tallyrix6"
make_work_folder
export QT_QPA_PLATFORM=offscreen

# Starts the program on YEAR and appends the milliseconds it reported and the
# wall time until it ended, in microseconds, to FILE.
start_once() {  # YEAR FILE
  local start end status=0
  start=${EPOCHREALTIME/[^0-9]/}
  TALLYRIX6_REPORT_SHOWN=1 timeout 60 "$program" "$1" >/dev/null 2>"$work/stderr" || status=$?
  end=${EPOCHREALTIME/[^0-9]/}
  local shown
  shown=$(sed -n 's/^shown after \([0-9]*\) ms$/\1/p' "$work/stderr")
  if (( status != 0 )) || [[ -z "$shown" ]]; then
    if (( status == 124 )); then
      echo "bench-start.sh: $1 was not shown within 60 s (a dialog waiting for an answer?)" >&2
    else
      echo "bench-start.sh: the start on $1 ended with status $status" >&2
    fi
    cat "$work/stderr" >&2
    exit 1
  fi
  echo "$shown $(( end - start ))" >>"$2"
}

for entries in 100000 0; do
  "$build_dir/bin/tallyrix6-yeargen" "$entries" "$work/year-$entries.exv"
done
start_once "$work/year-0.exv" "$work/first"

for entries in 100000 0; do
  year="$work/year-$entries.exv"
  : >"$work/starts"
  for (( r = 0; r < runs; r++ )); do
    start_once "$year" "$work/starts"
  done
  shown_ms=$(cut -d' ' -f1 "$work/starts" | median)
  longest_ms=$(cut -d' ' -f1 "$work/starts" | sort -n | tail -1)
  ended_ms=$(cut -d' ' -f2 "$work/starts" | median | awk '{ printf "%.0f", $1 / 1000 }')
  size_mib=$(stat -c %s "$year" | awk '{ printf "%.1f", $1 / 1048576 }')
  echo "$entries entries ($size_mib MiB): shown after ${shown_ms} ms (median of $runs)," \
       "${longest_ms} ms at the longest; ended after ${ended_ms} ms"
done
