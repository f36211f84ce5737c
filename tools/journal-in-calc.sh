#!/usr/bin/env bash
# Opens an exported journal in LibreOffice Calc, headless, as an accountant's
# spreadsheet would read it (code page 932, comma-separated), and tells what
# Calc made of it: the rows, the columns of each row and which cells are
# numbers. Without an argument it reads the golden journal of the tests.
#   tools/journal-in-calc.sh [JOURNAL.csv]
# Needs libreoffice-calc (installed when missing, with sudo when not root).
set -euo pipefail
cd "$(dirname "$0")/.."
journal=${1:-tests/data/analysis/journal_yayoi.csv}
if ! command -v soffice >/dev/null; then
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    libreoffice-calc
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$journal" "$work/journal.csv"
# 44: comma, 34: double quote, 64: Shift_JIS (code page 932), 1: from the first line.
(cd "$work" && HOME="$work" soffice --headless --infilter="CSV:44,34,64,1" \
  --convert-to ods journal.csv >/dev/null 2>&1)
python3 - "$work/journal.ods" <<'PY'
import re, sys, zipfile
content = zipfile.ZipFile(sys.argv[1]).read('content.xml').decode()
rows = re.findall(r'<table:table-row[^>]*>(.*?)</table:table-row>', content, re.S)
print(f'rows: {len(rows)}')
for number, row in enumerate(rows, 1):
    cells = re.findall(r'<table:table-cell([^>]*?)(?:/>|>(.*?)</table:table-cell>)', row, re.S)
    columns, numbers, texts = 0, [], []
    for attributes, body in cells:
        repeated = re.search(r'number-columns-repeated="(\d+)"', attributes)
        count = int(repeated.group(1)) if repeated else 1
        kind = re.search(r'office:value-type="(\w+)"', attributes)
        if kind and kind.group(1) in ('float', 'currency'):
            value = re.search(r'office:value="([^"]+)"', attributes).group(1)
            numbers += [f'{columns + k}={value}' for k in range(1, count + 1)]
        elif kind and kind.group(1) == 'date':
            texts += [f'{columns + k}=date' for k in range(1, count + 1)]
        columns += count
    print(f'row {number}: {columns} columns; numbers {" ".join(numbers)}; {" ".join(texts)}')
PY
