#!/usr/bin/env bash
# Runs the window tests RUNS times in a row (default 30) while one busy process
# a core keeps the machine loaded, as a busy CI machine is, and counts the runs
# that failed. A window test that types before its window has the keyboard
# fails here long before it fails in CI.
#   tools/window-tests-under-load.sh [RUNS] [TEST-BINARY...]
# The binaries default to the app and widget tests of $TALLYRIX6_BUILD_DIR
# (build/). Failed runs keep their output in a folder named at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/script-common.sh

runs=${1:-30}
shift || true
binaries=("$@")
if (( ${#binaries[@]} == 0 )); then
  build_targets app_tests widgets_tests
  binaries=("$build_dir/tests/bin/app_tests" "$build_dir/tests/bin/widgets_tests")
fi

make_work_folder
load_pids=()
stop_load() {
  for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop_load EXIT
for (( core = 0; core < $(nproc); ++core )); do
  ( while :; do :; done ) &
  load_pids+=($!)
done

logs=$(mktemp -d)
passed=0
failed=0
for (( run = 1; run <= runs; ++run )); do
  for binary in "${binaries[@]}"; do
    log="$logs/$(basename "$binary")-$run.log"
    if QT_QPA_PLATFORM=offscreen TALLYRIX6_DATA_DIR="$work/no-data-folder" "$binary" >"$log" 2>&1; then
      passed=$(( passed + 1 ))
      rm -f "$log"
    else
      failed=$(( failed + 1 ))
      echo "run $run: $(basename "$binary") failed:"
      grep -E '^\[  FAILED  \]' "$log" | sort -u || tail -5 "$log"
    fi
  done
  echo "run $run of $runs done"
done
if (( failed > 0 )); then
  echo "the output of the failed runs: $logs"
else
  rmdir "$logs"
fi
echo "$passed passed, $failed failed"
(( failed == 0 ))
