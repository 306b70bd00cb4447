#!/usr/bin/env bash
# Builds the editor and starts it with the map given, or with the demo map
# when none is given. The demo is opened from a copy in the build folder, so
# saving it leaves the committed files alone; the copy is renewed only when the
# committed demo is newer.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The editor opens a window; without a display Qt would stop, after the build,
# with a message about reinstalling.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'EOF'
run-editor.sh: there is no display to show the editor on (DISPLAY is not set).
Run it in a desktop session (a terminal on the desktop, or ssh -X), or under a
virtual display for a screenshot (apt-get install xvfb):
  xvfb-run -a -s "-screen 0 1280x1024x24" ./scripts/run-editor.sh [MAP.brx]
EOF
  exit 1
fi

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
