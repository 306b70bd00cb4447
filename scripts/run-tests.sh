#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test under a virtual X display (after building the optimised program as
# users build it, with warnings as errors), then builds the fuzz targets with
# clang and fuzzes each for 15 seconds. Exits non-zero on any failure.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

brixa_install_packages "${BRIXA_BUILD_PACKAGES[@]}" "${BRIXA_TEST_PACKAGES[@]}" \
  "${BRIXA_FUZZ_PACKAGES[@]}"
build_dir="$BRIXA_ROOT/build/test"
# Line tables are all the sanitizers' reports need; full debug information
# would only slow the build.
cmake -S "$BRIXA_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DBRIXA_SANITIZE=ON -DBRIXA_BUILD_BENCH=ON \
  -DBRIXA_WARNINGS_AS_ERRORS=ON
cmake --build "$build_dir"
# Some warnings come only from the optimiser (GCC's -Wrestrict, for one), so
# the build users run is built too, without the tests, which it does not need.
release_dir="$BRIXA_ROOT/build/release-check"
cmake -S "$BRIXA_ROOT" -B "$release_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBRIXA_WARNINGS_AS_ERRORS=ON -DBRIXA_BUILD_TESTS=OFF
cmake --build "$release_dir"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LIBGL_ALWAYS_SOFTWARE=1
brixa_runtime_dir
(
  cd "$build_dir"
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --output-on-failure --timeout 300 -j "$(nproc)"
)
"$BRIXA_ROOT/fuzz/run-smoke.sh" 15
