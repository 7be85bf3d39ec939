#!/usr/bin/env bash
# Drives the bash completion of gearhoard-cli the way bash does on Tab, on a fresh demo folder.
# Usage: completion_test.sh GEARHOARD-CLI MAKE-DEMO-FOLDER COMPLETION-FILE WORK-DIR
set -euo pipefail
cli=$1 make_demo=$2 completion=$3 work=$4

rm -rf "$work"
mkdir -p "$work"
"$make_demo" "$work/demo" >/dev/null 2>&1
cd "$work"
# Listing needs the roster, which a fresh folder still holds inside data.twt.
"$cli" -C demo prepare >/dev/null

# shellcheck source=/dev/null
source /usr/share/bash-completion/bash_completion
# shellcheck source=/dev/null
source "$completion"

failures=0
# complete LINE: what Tab offers at the end of LINE, one a line, sorted.
complete_line() {
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    read -r -a COMP_WORDS <<<"$COMP_LINE"
    [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _gearhoard_cli gearhoard-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort
}
expect() {
    local line=$1 expected actual
    expected=$(printf '%s\n' "${@:2}" | sort)
    actual=$(complete_line "$line")
    if [[ $actual != "$expected" ]]; then
        echo "FAIL: '$line<Tab>' offers:"; echo "$actual"; echo "expected:"; echo "$expected"
        failures=$((failures + 1))
    fi
}

# The available cars as the plain listing shows them, each quoted as the shell would need it.
cars=()
while IFS= read -r car; do
    cars+=("$(printf '%q' "$car")")
done < <("$cli" -C demo list | sed -n '/^Available cars/,/^Installed/{s/^  [0-9]*  //p}')
[[ ${#cars[@]} -ge 10 ]] || { echo "FAIL: the demo folder lists ${#cars[@]} cars"; exit 1; }

# The program is found the way the user typed it.
PATH="$(dirname "$cli"):$PATH"
expect "gearhoard-cli -C demo install " "${cars[@]}"
expect "gearhoard-cli -C demo install Fal" 'Falcon\ GT'
expect "gearhoard-cli -C demo install Nothing"
expect "gearhoard-cli -C demo ar" archive
expect "gearhoard-cli -C demo archive " list extract
expect "gearhoard-cli -C demo install Ard" 'Arden\ 4/4:\ Road\ \&\ Race\?'
expect "gearhoard-cli -C demo archive list data" data.twat data
expect "gearhoard-cli -C demo move 3 " up down
expect "gearhoard-cli -C demo parse --r" --roster
expect "gearhoard-cli --v" --version
expect "gearhoard-cli -C de" demo
# add: downloads from the current folder, packages and zips only.
mkdir -p downloads && touch downloads/Kestrel.c2c downloads/cars.zip downloads/notes.txt
expect "gearhoard-cli -C demo add downloads/" downloads/Kestrel.c2c downloads/cars.zip
expect "gearhoard-cli -C demo add --r" --replace
expect "gearhoard-cli -C demo remove-" remove-duplicates
expect "gearhoard-cli -C demo remove-duplicates --d" --dry-run
# The kept rosters, once a save kept one.
expect "gearhoard-cli -C demo hi" history
expect "gearhoard-cli -C demo import-list --s" --skip-missing
"$cli" -C demo move 0 down >/dev/null
kept=$("$cli" -C demo history --json | sed -n 's/^    "id": "\(.*\)",$/\1/p')
[[ -n $kept ]] || { echo "FAIL: a save kept no roster"; exit 1; }
expect "gearhoard-cli -C demo restore --from " "$kept"
expect "gearhoard-cli -C demo diff cur" current
# The named rosters, by name, and the kept ones for --from.
"$cli" -C demo save-roster "Night Race" >/dev/null
"$cli" -C demo save-roster "Caf$(printf '\xc3\xa9') & Wet" >/dev/null
expect "gearhoard-cli -C demo ros" rosters
expect "gearhoard-cli -C demo use-roster Ni" 'Night\ Race'
expect "gearhoard-cli -C demo delete-roster " 'Night\ Race' "$(printf '%q' "Caf$(printf '\xc3\xa9') & Wet")"
expect "gearhoard-cli -C demo rename-roster Night\ Race "
expect "gearhoard-cli -C demo save-roster --r" --replace
expect "gearhoard-cli -C demo save-roster Mine --from " "$kept"

if ((failures > 0)); then
    exit 1
fi
echo "completion: every case offered what was expected"
