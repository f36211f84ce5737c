#!/usr/bin/env bash
# Renders the program icon packaging/icons/tallyrix6.svg into the PNG sizes the
# desktop's icon theme looks for, packaging/icons/NxN/tallyrix6.png. The PNGs
# are kept in the repository, so a build needs no SVG renderer; run this after
# changing the SVG and commit the PNGs with it. Needs rsvg-convert
# (librsvg2-bin), installed when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v rsvg-convert >/dev/null; then
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends librsvg2-bin
fi
svg=packaging/icons/tallyrix6.svg
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "packaging/icons/${size}x${size}"
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "packaging/icons/${size}x${size}/tallyrix6.png" "$svg"
  echo "packaging/icons/${size}x${size}/tallyrix6.png"
done
