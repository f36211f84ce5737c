#!/usr/bin/env bash
# Prints the sample year with the shipped styles into PDF files and writes the
# first page of each as docs/prints/sample_*.png (see docs/print.md).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TALLYRIX6_BUILD_DIR:-build}
cmake --build "$build_dir" --target tallyrix6-cli >/dev/null
cli="$PWD/$build_dir/bin/tallyrix6-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TALLYRIX6_DATA_DIR="$work/data"
mkdir -p "$TALLYRIX6_DATA_DIR"
cp -r assets/style assets/config "$TALLYRIX6_DATA_DIR/"
printf '[COMPANY_NAME]=オルベル商店\r\n[OPTION2]=TRUE\r\n' | iconv -f UTF-8 -t CP932 >"$TALLYRIX6_DATA_DIR/tallyrix.conf"
print() {
  local name=$1
  shift
  "$cli" --today 2026/04/30 print examples/sample.exv "$@" --pdf "$work/$name.pdf" >/dev/null
  pdftoppm -r 60 -png -singlefile -f 1 -l 1 "$work/$name.pdf" "docs/prints/$name"
  echo "docs/prints/$name.png"
}
print sample_cash_book --report 2 --month 6
print sample_petty_cash --report 7 --book 小口 営業部 --month 5 --colour P
print sample_cash_book_sales --report 3 --month ALL --account 売上
print sample_monthly_table --report 5
print sample_monthly_table_sales --report 6 --title 売上
print sample_summary --report 20
print sample_graph --report 40
print sample_balances --report 30 --month 6
