#!/usr/bin/env bash
# Benchmarks at collection scale, each against the plainest code that moves the same bytes.
# Builds them in build/bench, writes the benchmark game folders once (W1: 2,000 cars; W2: a main
# archive of 255 members and about 200 MB; W3: 20,000 cars; W4: 100,000 cars and about 4.4 GB),
# runs everything and prints the table
# of figures, which also goes to build/bench/results.md, with a plot of load time and memory
# against the number of cars in build/bench/scaling.png. Exits with 1 when a target is missed.
#
#   bash scripts/bench.sh           the full run (about ten minutes, and W3's 0.8 GB and W4's
#                                   4.4 GB written once)
#   bash scripts/bench.sh --smoke   small folders, few repetitions, nothing judged: proves that
#                                   the benchmarks still build and run (for CI); W3 is the small
#                                   W1 again, and W4 is neither made nor run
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
cmake --build "$build" -j "$jobs" --target make-scale-folder bench-core bench-dialog bench-history \
    gearhoard-cli bench-add
if ! command -v gnuplot >/dev/null; then
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y gnuplot-nox
fi

make_folder=$build/tools/scale/make-scale-folder
if [ "$smoke" = yes ]; then
    folders=$build/folders-smoke
    "$make_folder" W1 "$folders/w1" --cars 60
    "$make_folder" W2 "$folders/w2" --members 20 --megabytes 4
    w3=$folders/w1
    w4=()
    table=$build/results-smoke.md
    series=$build/series-smoke.txt
    plot=$build/scaling-smoke.png
    flags=(--smoke)
else
    folders=$build/folders
    "$make_folder" W1 "$folders/w1"
    "$make_folder" W2 "$folders/w2"
    "$make_folder" W3 "$folders/w3"
    "$make_folder" W4 "$folders/w4"
    w3=$folders/w3
    w4=(--w4 "$folders/w4")
    table=$build/results.md
    series=$build/series.txt
    plot=$build/scaling.png
    flags=()
fi

{
    echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)."
    echo
    echo "| Measure | Ours (median) | Baseline (median) | Ours / baseline (median of pairs) | Target | Met |"
    echo "|---|---:|---:|---:|---|---|"
} >"$table"
: >"$series"

# Each benchmark runs interleaved with its baseline in one process. The ones that write much run
# apart from the others, each after a sync: the system writing back their data would otherwise
# take the processor from whatever runs next.
status=0
run() {
    local rc=0
    sync
    "$@" --table "$table" --series "$series" "${flags[@]}" || rc=$?
    status=$((rc > status ? rc : status))
}
core=("$build/bench/bench-core" --w1 "$folders/w1" --w2 "$folders/w2" --w3 "$w3" "${w4[@]}"
      --scratch "$folders/scratch" --cli "$build/installer/cli/gearhoard-cli")
run "${core[@]}" --only load,parsing
run "${core[@]}" --only memory
if [ "$smoke" = no ]; then
    run "${core[@]}" --only list
fi
run "${core[@]}" --only unpack
run "${core[@]}" --only save
run "$build/bench/bench-history" --w3 "$w3" --scratch "$folders/scratch"
run "$build/bench/bench-add" --w1 "$folders/w1" --scratch "$folders/scratch"
run env QT_QPA_PLATFORM=offscreen "$build/bench/bench-dialog" --w1 "$folders/w1" --w3 "$w3" \
    "${w4[@]}"

# Load time and peak memory against the number of cars, from the points the runs left.
points() { awk -v s="$1" '$1 == s { print $2, $3 }' "$series" | sort -n; }
points load >"$series.load"
points list-memory >"$series.list"
points dialog-memory >"$series.dialog"
gnuplot <<EOF
set terminal pngcairo size 640,300 font ",9" noenhanced
set output "$plot"
set multiplot layout 1,2
set xlabel "cars (packages; the roster names as many)"
set xrange [0:*]
set yrange [0:*]
set xtics 20000
set key top left
set grid
set ylabel "ms"
set title "Load of both lists (median)"
plot "$series.load" with linespoints pointtype 7 title "load"
set ylabel "MiB"
set key bottom right
set title "Peak memory"
plot "$series.list" with linespoints pointtype 7 title "gearhoard-cli list --json", \\
     "$series.dialog" with linespoints pointtype 5 title "dialog"
unset multiplot
EOF
rm -f "$series.load" "$series.list" "$series.dialog"

echo
cat "$table"
echo "plot: $plot"
if [ "$status" -ne 0 ]; then
    echo "bench: a target was missed or a benchmark failed (status $status)" >&2
fi
exit "$status"
