#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test:
# the quick check after a change, a few minutes once the build is there.
#
# With --all it goes on as CI does: it builds the same suite with
# AddressSanitizer and UndefinedBehaviorSanitizer (Debug) and runs it again,
# where any report fails the test that made it; then it runs every fuzz target
# for 30 seconds (tools/fuzz.sh), when clang is installed.
# Each stage prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."

all=false
for argument in "$@"; do
  case "$argument" in
    --all) all=true ;;
    -h|--help)
      echo "usage: tools/test.sh [--all]"
      echo "  builds and runs every test; --all adds the sanitizer build and its run, and the fuzz targets"
      exit 0 ;;
    *) echo "tools/test.sh: unknown option: $argument (usage: tools/test.sh [--all])" >&2; exit 2 ;;
  esac
done

build_dir=${TALLYRIX6_BUILD_DIR:-build}
asan_dir=${TALLYRIX6_ASAN_BUILD_DIR:-build-asan}
fuzz_seconds=${TALLYRIX6_FUZZ_SECONDS:-30}

stage_start=$SECONDS
stage() {
  echo "== $1: $(( SECONDS - stage_start )) s"
  stage_start=$SECONDS
}

tools/install-deps.sh
stage "installing"

tools/build.sh -DTALLYRIX6_WERROR=ON
stage "the build"
ctest --test-dir "$build_dir" --output-on-failure -j 2 --timeout 600
stage "the tests"

if [[ $all == false ]]; then
  echo "tools/test.sh --all also runs the suite under the sanitizers and the fuzz targets, as CI does."
  exit 0
fi

TALLYRIX6_BUILD_DIR=$asan_dir tools/build.sh -DCMAKE_BUILD_TYPE=Debug -DTALLYRIX6_SANITIZE=ON \
  -DTALLYRIX6_WERROR=ON -DTALLYRIX6_BENCHMARKS=OFF
stage "the sanitizer build"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=suppressions=$(pwd)/tests/sanitizer/lsan.supp:print_suppressions=0 \
  ctest --test-dir "$asan_dir" --output-on-failure -j 2 --timeout 1200
stage "the tests under the sanitizers"

if command -v clang++ >/dev/null; then
  tools/fuzz.sh all "$fuzz_seconds"
  stage "the fuzz targets, $fuzz_seconds s each"
else
  echo "clang++ is not installed: the fuzz targets do not run"
fi
