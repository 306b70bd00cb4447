#!/usr/bin/env bash
# Builds the editor and starts it with the map given, or with the demo map
# when none is given. The demo is opened from a copy in the build folder, so
# saving it leaves the committed files alone; the copy is renewed only when the
# committed demo is newer.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

brixa_install_packages "${BRIXA_BUILD_PACKAGES[@]}"
build_dir="$BRIXA_ROOT/build/release"
cmake -S "$BRIXA_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBRIXA_BUILD_TESTS=OFF -DBRIXA_BUILD_BENCH=OFF
cmake --build "$build_dir" --target brixa brixa-cli
if [ $# -eq 0 ]; then
  mkdir -p "$build_dir/demo"
  cp -u "$BRIXA_ROOT"/examples/demo/* "$build_dir/demo/"
  set -- "$build_dir/demo/demo.brx"
fi
brixa_runtime_dir
exec "$build_dir/brixa" "$@"
