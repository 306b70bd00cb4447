#!/usr/bin/env bash
# Builds the editor and starts it with the map given, or with the demo map
# when none is given.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

brixa_install_packages "${BRIXA_BUILD_PACKAGES[@]}"
build_dir="$BRIXA_ROOT/build/release"
cmake -S "$BRIXA_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBRIXA_BUILD_TESTS=OFF -DBRIXA_BUILD_BENCH=OFF
cmake --build "$build_dir" --target brixa brixa-cli
if [ $# -eq 0 ]; then
  set -- "$BRIXA_ROOT/examples/demo/demo.brx"
fi
exec "$build_dir/brixa" "$@"
