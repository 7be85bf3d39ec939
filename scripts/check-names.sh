#!/usr/bin/env bash
# Checks the core's names against scripts/naming.clang-tidy with clang-tidy, over the compile
# commands of a build (default: build/default). Exits 1 naming each name that breaks the rules.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
core='installer/(fileio|roster|gamedata|previews|check|adding|session)/'
mapfile -t sources < <(git ls-files 'installer/*.cpp' | grep -E "^${core}" | grep -v '_win\.cpp$')
jobs=$(nproc)
printf '%s\0' "${sources[@]}" |
    xargs -0 -n 8 -P "$jobs" clang-tidy --quiet --config-file=scripts/naming.clang-tidy \
        -p "$build" --header-filter="${core}" 2> >(grep -Ev 'generated\.$|^Suppressed|^Use -header-filter|^Error while processing' >&2)
echo "check-names: ${#sources[@]} files, every name as the conventions say"
