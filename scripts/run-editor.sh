#!/usr/bin/env bash
# Builds the editor and starts it; an optional map path is opened at start.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

brixa_install_packages "${BRIXA_BUILD_PACKAGES[@]}"
build_dir="$BRIXA_ROOT/build/release"
cmake -S "$BRIXA_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBRIXA_BUILD_TESTS=OFF -DBRIXA_BUILD_BENCH=OFF
cmake --build "$build_dir" --target brixa brixa-cli
exec "$build_dir/brixa" "$@"
