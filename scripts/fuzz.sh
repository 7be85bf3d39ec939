#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer, build/fuzz) and
# runs each for SECONDS seconds (default 60; as many at once as there are processors, or
# GH_FUZZ_PARALLEL) from its seed corpus in fuzz/corpus. Prints the executions and findings per
# target and fails when any target found something; the inputs that broke it are left in
# build/fuzz/findings. The seed corpora are not changed: inputs the fuzzer finds interesting go to
# build/fuzz/work. Inputs kept in fuzz/regressions/<target> (one per finding once fixed) are
# replayed, with the seeds, by reliability_tests.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     TARGET: roster_text entry_parsers twt_archive
#                                                      pixies_walk preview_build game_names
#                                                      zip_add
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(roster_text entry_parsers twt_archive pixies_walk preview_build game_names zip_add)
fi
# Inputs as long as a car archive with a few tile records; names and roster text need less.
declare -A max_len=([roster_text]=8192 [entry_parsers]=8192 [twt_archive]=16384 [pixies_walk]=40000
                    [preview_build]=40000 [game_names]=12000 [zip_add]=16384)

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DGH_BUILD_FUZZ=ON -DGH_BUILD_GUI=OFF -DGH_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j 2 --target "${targets[@]/#/fuzz_}"

findings_dir=$build/findings
scratch=$build/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    scratch=$(mktemp -d /dev/shm/gh-fuzz.XXXXXX)  # the targets write files; memory is quicker
fi
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$findings_dir" "$scratch"

# One target per processor at a time: each gets its SECONDS, and CI waits less.
parallel=${GH_FUZZ_PARALLEL:-$(nproc)}
run_target() {
    local target=$1 work=$build/work/$1 log=$build/logs/$1.log status=0
    local seeds=("fuzz/corpus/$target")
    if [ -d "fuzz/regressions/$target" ]; then
        seeds+=("fuzz/regressions/$target")
    fi
    TMPDIR=$scratch "$build/fuzz/fuzz_$target" "$work" "${seeds[@]}" \
        -max_total_time="$seconds" -max_len="${max_len[$target]:-16384}" -timeout=25 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings_dir/$target-" \
        >"$log" 2>&1 || status=$?
    echo "$status" >"$build/logs/$target.status"
}
for target in "${targets[@]}"; do
    mkdir -p "$build/work/$target" "$build/logs"
    rm -f "$findings_dir/$target"-* "$build/logs/$target.status"
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        wait -n || true
    done
    echo "fuzz: $target for ${seconds}s"
    run_target "$target" &
done
wait

summary=()
failed=0
for target in "${targets[@]}"; do
    log=$build/logs/$target.log
    status=$(cat "$build/logs/$target.status" 2>/dev/null || echo 1)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    found=$(find "$findings_dir" -name "$target-*" | wc -l)
    if [ "$status" -ne 0 ] && [ "$found" -eq 0 ]; then
        found=1  # it stopped without leaving an input: see the log
    fi
    line="$target: ${runs:-?} executions, $found findings"
    summary+=("$line")
    if [ "$found" -ne 0 ]; then
        failed=1
        echo "fuzz: $line; log $log" >&2
        grep -E "ERROR|broken promise|SUMMARY|Test unit written" "$log" | head -20 >&2 || true
    fi
done

echo "fuzz: summary (${seconds}s per target)"
printf '  %s\n' "${summary[@]}"
if [ "$failed" -ne 0 ]; then
    echo "fuzz: FAILED, findings in $findings_dir; once fixed, keep each input as" \
        "fuzz/regressions/<target>/<what-it-broke> so reliability_tests replays it" >&2
    exit 1
fi
echo "fuzz: no findings"
