#!/usr/bin/env bash
# Prints the sample year with the shipped styles into PDF files and writes the
# first page of each as docs/prints/sample_*.png (see docs/print.md); then a
# busy June of the sample year on each pre-printed form, both sheets of it
# (front and back side), and the check sheets, as docs/prints/form_*.png.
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

# The sample year with thirty more entries in June in the cash book, the
# petty-cash book and a bank book: each June takes two sheets of a form.
busy="$work/busy.exv"
iconv -f CP932 -t UTF-8 examples/sample.exv | awk '
  { print }
  /^d06=,2025\/06\/03,/ && !done {
    for (i = 1; i <= 30; i++) {
      day = i <= 15 ? "2025/06/03" : "2025/06/04"
      printf "d06=,%s,%d,消耗品費,事務用品　%d,0,%d,0,現金,現金出納帳,現金,現金出納帳,\r\n", day, 900 + i, i, 380 + 137 * i
      printf "d06=,%s,%d,旅費交通費,電車代　%d,0,%d,0,小口,営業部,小口,営業部,\r\n", day, 950 + i, i, 160 + 20 * i
      printf "d06=,%s,%d,売上,振込入金　%d,%d,0,0,預金,みずほ銀行,預金,みずほ銀行,\r\n", day, 980 + i, i, 12000 + 1000 * i
    }
    done = 1
  }' | iconv -f UTF-8 -t CP932 >"$busy"
form() {
  local name=$1
  shift
  "$cli" --today 2026/06/30 print "$busy" "$@" --month 6 --pdf "$work/$name.pdf" >/dev/null
  pdftoppm -r 60 -png "$work/$name.pdf" "$work/$name"
  local sheet=1
  for page in "$work/$name"-*.png; do
    mv "$page" "docs/prints/${name}_sheet$sheet.png"
    echo "docs/prints/${name}_sheet$sheet.png"
    sheet=$((sheet + 1))
  done
}
form form_cash_book --report 2 --paper 1
form form_cash_book_check --report 2 --paper 1 --check-sheet
form form_bank --report 9 --book 預金 みずほ銀行 --paper 1
form form_bank_check --report 9 --book 預金 みずほ銀行 --paper 1 --check-sheet
form form_petty_cash_expenses --report 7 --book 小口 営業部 --paper 2
form form_petty_cash_expenses_check --report 7 --book 小口 営業部 --paper 2 --check-sheet
