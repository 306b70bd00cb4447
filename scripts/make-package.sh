#!/usr/bin/env bash
# Builds the Debian package of an optimised editor in build/deb and prints its
# path. The folder is the package's own: a `sudo cmake --install` elsewhere
# leaves a root-owned install_manifest.txt that cpack could not overwrite.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# cpack's dependency scan runs dpkg-shlibdeps (dpkg-dev), which needs `file`.
brixa_install_packages "${BRIXA_BUILD_PACKAGES[@]}" dpkg-dev file
build_dir="$BRIXA_ROOT/build/deb"
cmake -S "$BRIXA_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBRIXA_BUILD_TESTS=OFF -DBRIXA_BUILD_BENCH=OFF
cmake --build "$build_dir"
rm -f "$build_dir"/brixa_*.deb
(cd "$build_dir" && cpack -G DEB)
ls "$build_dir"/brixa_*.deb
