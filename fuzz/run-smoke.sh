#!/bin/sh
# Builds the fuzz targets with clang and runs each one for a short while.
# Usage: fuzz/run-smoke.sh [seconds per target]   (default 30)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
seconds="${1:-30}"

if ! command -v clang++ >/dev/null 2>&1; then
    echo "clang++ not found; the fuzz targets need clang's libFuzzer." >&2
    exit 2
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DBRIXA_BUILD_FUZZ=ON -DBRIXA_BUILD_GUI=OFF \
    -DBRIXA_BUILD_TESTS=OFF -DBRIXA_BUILD_BENCH=OFF >/dev/null

targets=""
for source in "$root"/fuzz/*.cpp; do
    targets="$targets fuzz_$(basename "$source" .cpp)"
done
# shellcheck disable=SC2086
cmake --build "$build" --target $targets

status=0
for target in $targets; do
    name=${target#fuzz_}
    # New inputs go to a working copy; the seeds in the tree stay as they are.
    work="$build/corpus/$name"
    artifacts="$build/artifacts/$name/"
    mkdir -p "$work" "$artifacts"
    echo "== $target for ${seconds}s"
    if ! "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="$artifacts" -print_final_stats=1 "$work" "$root/fuzz/corpus/$name"; then
        echo "$target FAILED; see $artifacts" >&2
        status=1
    fi
done
exit $status
