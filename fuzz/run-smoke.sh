#!/bin/sh
# Builds the fuzz targets with clang, replays each one's seed corpus and fuzzes
# it afresh for a short while; at most two targets run at a time.
# Usage: fuzz/run-smoke.sh [seconds per target]   (default 30)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
seconds="${1:-30}"
parallel=2

compiler=""
for candidate in clang++-14 clang++; do
    if command -v "$candidate" >/dev/null 2>&1; then
        compiler="$candidate"
        break
    fi
done
if [ -z "$compiler" ]; then
    echo "clang++ not found; the fuzz targets need clang-14 and libclang-rt-14-dev." >&2
    exit 2
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="$compiler" -DBRIXA_BUILD_FUZZ=ON -DBRIXA_WARNINGS_AS_ERRORS=ON \
    >/dev/null

targets=""
for source in "$root"/fuzz/*.cpp; do
    targets="$targets fuzz_$(basename "$source" .cpp)"
done
# shellcheck disable=SC2086
cmake --build "$build" --parallel "$parallel" --target $targets

# Seeds a target takes from a test corpus besides its own folder.
test_corpus_seeds() {
    case $1 in
    png_reader) echo "$root/tests/data/pngsuite" ;;
    esac
}

# The longest input each target is given. libFuzzer's default (4096 bytes, or
# the largest seed) would never reach whole layers of a map or a definition
# with long templates.
max_len_of() {
    case "$1" in
    map_reader) echo 131072 ;;
    definition_reader) echo 65536 ;;
    *) echo 32768 ;;
    esac
}

# Runs one target: the seeds first, then new inputs for $seconds, into a
# working corpus made fresh each time so the seeds in the tree stay as they are.
run_target() {
    target=$1
    name=${target#fuzz_}
    work="$build/corpus/$name"
    artifacts="$build/artifacts/$name/"
    rm -rf "$work"
    mkdir -p "$work" "$artifacts"
    # shellcheck disable=SC2046
    "$build/fuzz/$target" -max_total_time="$seconds" -max_len="$(max_len_of "$name")" \
        -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="$artifacts" -print_final_stats=1 "$work" "$root/fuzz/corpus/$name" \
        $(test_corpus_seeds "$name") >"$build/$target.log" 2>&1
}

status=0
pending=""
running=0
finish() {
    for job in $pending; do
        target=${job%%:*}
        if wait "${job#*:}"; then
            echo "== $target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' \
                "$build/$target.log" | tr -s ' ' | cut -d' ' -f2) runs, no failure"
        else
            cat "$build/$target.log" >&2
            echo "== $target FAILED; the input is under $build/artifacts/${target#fuzz_}/" >&2
            echo "   reproduce with: $build/fuzz/$target <that file>" >&2
            status=1
        fi
    done
    pending=""
    running=0
}

echo "== fuzzing each target for ${seconds}s, $parallel at a time"
for target in $targets; do
    run_target "$target" &
    pending="$pending $target:$!"
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        finish
    fi
done
finish
exit $status
