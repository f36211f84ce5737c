# Sourced by the screenshot scripts: a scratch folder that is the data folder
# and the temporary folder of the program, the virtual display $display (started
# when nothing answers on it), and the sample year in the scratch folder. The
# processes put into `pids` are stopped and the folder removed at exit.
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display TALLYRIX6_DATA_DIR="$work/data" TMPDIR="$work"
if ! xdpyinfo >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1440x900x24 -nolisten tcp &
  pids+=($!)
  sleep 1
fi
cp examples/sample.exv "$work/sample.exv"
