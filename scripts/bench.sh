#!/usr/bin/env bash
# Benchmarks at collection scale, each against the plainest code that moves the same bytes.
# Builds them in build/bench, writes the benchmark game folders once (W1: 2,000 cars; W2: a main
# archive of 255 members and about 200 MB), runs everything and prints the table of figures, which
# also goes to build/bench/results.md. Exits with 1 when a target is missed.
#
#   bash scripts/bench.sh           the full run (a few minutes)
#   bash scripts/bench.sh --smoke   small folders, few repetitions, nothing judged: proves that
#                                   the benchmarks still build and run (for CI)
#
# GH_BENCH_BUILD sets the build folder, GH_BENCH_JOBS the build's parallel jobs (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."

smoke=no
case "${1:-}" in
    --smoke) smoke=yes ;;
    "") ;;
    *) echo "usage: bash scripts/bench.sh [--smoke]" >&2; exit 2 ;;
esac

build=${GH_BENCH_BUILD:-build/bench}
jobs=${GH_BENCH_JOBS:-2}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGH_BUILD_BENCH=ON >/dev/null
else
    cmake -S . -B "$build" -DGH_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$build" -j "$jobs" --target make-scale-folder bench-core bench-dialog

make_folder=$build/tools/scale/make-scale-folder
if [ "$smoke" = yes ]; then
    folders=$build/folders-smoke
    "$make_folder" W1 "$folders/w1" --cars 60
    "$make_folder" W2 "$folders/w2" --members 20 --megabytes 4
    table=$build/results-smoke.md
    flags=(--smoke)
else
    folders=$build/folders
    "$make_folder" W1 "$folders/w1"
    "$make_folder" W2 "$folders/w2"
    table=$build/results.md
    flags=()
fi

{
    echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)."
    echo
    echo "| Measure | Ours (median) | Baseline (median) | Ours / baseline (median of pairs) | Target | Met |"
    echo "|---|---:|---:|---:|---|---|"
} >"$table"

# Each benchmark runs interleaved with its baseline in one process. The ones that write much run
# apart from the others, each after a sync: the system writing back their data would otherwise
# take the processor from whatever runs next.
status=0
run() {
    local rc=0
    sync
    "$@" --table "$table" "${flags[@]}" || rc=$?
    status=$((rc > status ? rc : status))
}
core=("$build/bench/bench-core" --w1 "$folders/w1" --w2 "$folders/w2" --scratch "$folders/scratch")
run "${core[@]}" --only load,parsing
run "${core[@]}" --only unpack
run "${core[@]}" --only save
run env QT_QPA_PLATFORM=offscreen "$build/bench/bench-dialog" --w1 "$folders/w1"

echo
cat "$table"
if [ "$status" -ne 0 ]; then
    echo "bench: a target was missed or a benchmark failed (status $status)" >&2
fi
exit "$status"
