#!/usr/bin/env bash
# tools/crash-save.sh [TRIALS]
#
# Kills writes at random moments and checks that nothing is damaged. A
# generated year of 100,000 entries is written by `tallyrix6-cli resave`,
# `export-csv` and `print --pdf`, each onto a file that already exists, and
# the command is killed (SIGKILL) after a random time up to as long as the
# command takes. Each target must then hold exactly its old bytes or exactly
# the new ones, and no other file may be left beside it. The trials take the
# three commands in turn (default 300 trials).
#
# Prints the counts; the status is 1 when any file was damaged or left over.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
trials=${1:-300}
source tools/script-common.sh

build_targets tallyrix6-cli tallyrix6-yeargen
cli="$root/$build_dir/bin/tallyrix6-cli"
make_work_folder
export QT_QPA_PLATFORM=offscreen

echo "Generating a year of 100,000 entries..."
"$build_dir/bin/tallyrix6-yeargen" 100000 "$work/year.exv"
"$build_dir/bin/tallyrix6-yeargen" 20000 "$work/older.exv"

# The three writers, each with the name of its target file. run NAME YEAR OUT
# becomes the command itself (exec), so that its process id is the command's.
names=(resave export-csv print)
targets=(year.exv ledger.csv ledger.pdf)
run() {
  case "$1" in
    resave) exec "$cli" resave "$2" "$3" ;;
    export-csv) exec "$cli" export-csv "$2" "$3" --all-books --title ;;
    print) exec "$cli" print "$2" --report 2 --month 4 --pdf "$3" ;;
  esac
}

# True when the files hold the same content. A PDF file names its moment of
# creation to the second, and its title is the file's name.
same() {  # NAME A B
  if [[ "$1" == print ]]; then
    cmp -s <(perl -0777 -pe 's/CreationDate \(D:\d{14}Z\)//' "$2") \
           <(perl -0777 -pe 's/CreationDate \(D:\d{14}Z\)//' "$3")
  else
    cmp -s "$2" "$3"
  fi
}

# The old content of each target (the same command on a smaller year) and the
# new content (the command run to its end), and how long the command takes.
declare -A old new took
for i in "${!names[@]}"; do
  name=${names[$i]}
  mkdir -p "$work/old/$name" "$work/new/$name"
  old[$name]="$work/old/$name/${targets[$i]}"
  new[$name]="$work/new/$name/${targets[$i]}"
  (run "$name" "$work/older.exv" "${old[$name]}") >/dev/null
  start=$(date +%s%N)
  (run "$name" "$work/year.exv" "${new[$name]}") >/dev/null
  took[$name]=$(( ($(date +%s%N) - start) / 1000000 ))
  if same "$name" "${old[$name]}" "${new[$name]}"; then
    echo "crash-save.sh: the old and new content of $name are the same" >&2
    exit 2
  fi
  echo "$name: ${took[$name]} ms, $(stat -c %s "${new[$name]}") bytes"
done

killed=0 finished=0 as_old=0 as_new=0 damaged=0 leftover=0
for (( t = 0; t < trials; t++ )); do
  name=${names[$(( t % 3 ))]}
  dir="$work/trial/$name"
  rm -rf "$dir"
  mkdir -p "$dir"
  target="$dir/${targets[$(( t % 3 ))]}"
  cp "${old[$name]}" "$target"
  # A moment from 0 to 110% of the command's own time.
  delay_ms=$(( RANDOM % (took[$name] * 11 / 10 + 1) ))
  (run "$name" "$work/year.exv" "$target") >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '%d.%03d' $(( delay_ms / 1000 )) $(( delay_ms % 1000 )))"
  if kill -9 "$pid" 2>/dev/null; then
    killed=$(( killed + 1 ))
  else
    finished=$(( finished + 1 ))
  fi
  wait "$pid" 2>/dev/null || true
  if same "$name" "$target" "${old[$name]}"; then
    as_old=$(( as_old + 1 ))
  elif same "$name" "$target" "${new[$name]}"; then
    as_new=$(( as_new + 1 ))
  else
    damaged=$(( damaged + 1 ))
    cp "$target" "$root/crash-save-damaged-$name-$t"
    echo "trial $t ($name, killed after $delay_ms ms): damaged, kept as crash-save-damaged-$name-$t"
  fi
  others=$(find "$dir" -mindepth 1 ! -path "$target" | wc -l)
  if (( others > 0 )); then
    leftover=$(( leftover + others ))
    echo "trial $t ($name, killed after $delay_ms ms): left $(find "$dir" -mindepth 1 ! -path "$target" -printf '%f ')"
  fi
done

echo "trials: $trials (killed while running: $killed, finished before the kill: $finished)"
echo "targets holding the old content: $as_old, the new content: $as_new"
echo "damaged files: $damaged"
echo "left-over files: $leftover"
(( damaged == 0 && leftover == 0 ))
