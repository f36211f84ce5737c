#!/usr/bin/env bash
# tools/package.sh — builds the Debian package of Tallyrix6 and checks it.
#
# Configures a Release build of the two programs alone (no tests, no
# benchmarks) in build-package/ (or $TALLYRIX6_PACKAGE_DIR), with Debian's
# hardening flags, builds it, makes tallyrix6_<version>_<arch>.deb there with
# cpack, runs lintian on it and prints its path. Installs what it needs when
# missing (with sudo when not run as root). Extra arguments go to CMake, e.g.
#   tools/package.sh -DTALLYRIX6_HOMEPAGE=https://example.org/tallyrix6
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TALLYRIX6_PACKAGE_DIR:-build-package}

needed=(cmake ninja-build dpkg-dev lintian file gzip)
missing=()
for package in "${needed[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if (( ${#missing[@]} > 0 )); then
  echo "Installing: ${missing[*]}"
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
tools/install-deps.sh

# The flags Debian builds its packages with (fortified functions, stack
# protector, read-only relocations, bind now).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS

# The flags are read when the folder is first configured: start afresh.
rm -f "$build_dir/CMakeCache.txt"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTALLYRIX6_TESTS=OFF -DTALLYRIX6_BENCHMARKS=OFF "$@"
cmake --build "$build_dir" -j "${TALLYRIX6_JOBS:-$(nproc)}"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb="$build_dir/tallyrix6_${version}_${arch}.deb"
rm -f "$deb"
(cd "$build_dir" && cpack -G DEB)
[[ -f "$deb" ]] || { echo "package.sh: cpack did not write $deb" >&2; exit 1; }

echo
echo "lintian $deb:"
status=0
lintian --display-info "$deb" || status=$?
if (( status == 0 )); then
  echo "lintian: no errors"
else
  echo "lintian: errors found (status $status)" >&2
fi
echo
echo "Package: $(realpath "$deb")"
exit "$status"
