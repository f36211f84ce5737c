#!/usr/bin/env bash
# tools/fuzz.sh [TARGET|all] [SECONDS]
#
# Builds the libFuzzer program (clang, ASan and UBSan) into build-fuzz/ (or
# $TALLYRIX6_FUZZ_BUILD_DIR) and runs each target, or the one named, for the
# given time (default 60 s). Each target starts from its seeds (tests/fuzz/seeds.txt),
# its kept inputs (tests/fuzz/regressions/TARGET/) and what earlier runs found,
# with its dictionary (tests/fuzz/dict/TARGET.dict). New corpus entries stay in
# the build folder, out of the repository. A crash, a leak or a failed property
# stops the run: the input is copied into tests/fuzz/regressions/TARGET/, where
# the regression test (fuzz_regression_tests) runs it from then on, and the
# script ends with status 1 after the other targets have run.
#
# Prints one line a target: its executions, corpus size and result.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
which=${1:-all}
seconds=${2:-60}
build_dir=${TALLYRIX6_FUZZ_BUILD_DIR:-build-fuzz}

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed (tools/install-deps.sh installs it)" >&2
  exit 1
fi

if [[ ! -f "$build_dir/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DTALLYRIX6_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build_dir" --target tallyrix6-fuzz
fuzzer="$root/$build_dir/bin/tallyrix6-fuzz"

# The target names, as the program knows them.
mapfile -t targets < <(awk '!/^#/ && NF { print $1 }' tests/fuzz/seeds.txt)
if [[ "$which" != all ]]; then
  if ! printf '%s\n' "${targets[@]}" | grep -qx "$which"; then
    echo "fuzz.sh: no target '$which'; the targets: ${targets[*]}" >&2
    exit 2
  fi
  targets=("$which")
fi

# Leaks of the Qt platform plugin at exit are not the readers'; everything else is reported.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=offscreen

failed=0
for target in "${targets[@]}"; do
  work="$root/$build_dir/fuzz-work/$target"
  corpus="$work/corpus"
  mkdir -p "$corpus" "$work/artifacts"
  # The seeds, under names of their content so that a second copy adds nothing.
  patterns=$(awk -v t="$target" '$1 == t { $1 = ""; print }' tests/fuzz/seeds.txt)
  for pattern in $patterns; do
    for seed in $pattern; do
      [[ -f "$seed" ]] && cp "$seed" "$corpus/seed-$(sha1sum <"$seed" | cut -c1-16)"
    done
  done
  kept="$root/tests/fuzz/regressions/$target"
  inputs=("$corpus")
  [[ -d "$kept" ]] && inputs+=("$kept")
  dict=()
  [[ -f "tests/fuzz/dict/$target.dict" ]] && dict=(-dict="tests/fuzz/dict/$target.dict")
  log="$work/last-run.log"
  set +e
  TALLYRIX6_FUZZ_TARGET=$target "$fuzzer" "${inputs[@]}" \
    "${dict[@]}" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=3072 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1 >"$log" 2>&1
  status=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  size=$(find "$corpus" -type f | wc -l)
  if (( status == 0 )); then
    printf '%-14s %10s executions in %ss, corpus %s, no failure\n' "$target" "$runs" "$seconds" "$size"
  else
    failed=1
    mkdir -p "$kept"
    for artifact in "$work"/artifacts/*; do
      [[ -f "$artifact" ]] || continue
      mv "$artifact" "$kept/$(basename "$artifact")"
      echo "$target: kept $kept/$(basename "$artifact")"
    done
    printf '%-14s %10s executions, FAILED (status %s); the log: %s\n' "$target" "$runs" "$status" "$log"
    grep -m 5 -E 'ERROR|fuzz:|runtime error' "$log" || true
  fi
done
exit $failed
