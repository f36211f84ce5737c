# Sourced by the measuring scripts (bench-vs-ledger.sh, bench-start.sh,
# crash-save.sh), run from the checkout's root.

build_dir=${TALLYRIX6_BUILD_DIR:-build}

# Builds TARGETS in $build_dir, building everything first when the folder has
# not been built yet.
build_targets() {  # TARGET...
  if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
    tools/build.sh >/dev/null
  fi
  cmake --build "$build_dir" --target "$@" >/dev/null
}

# A scratch folder, $work, removed when the script ends; the programs keep
# their data folder in it.
make_work_folder() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export TALLYRIX6_DATA_DIR="$work/data"
}

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
