#!/usr/bin/env bash
# Every command of the repository answers --help with its usage and status 0, and refuses a wrong
# argument with its usage and status 2 before it touches anything: no package, no build folder, no
# server, no database. The build folder, the server folder and the port that the commands would
# use are the test's own, so that a command that failed to refuse leaves its traces there. The
# usages of scripts/test and scripts/demo say what a newcomer needs: the build folder in force, the
# login settings, the programs in the README's order.
#
#   arguments.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

src=$1
built=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/qev-arguments.XXXXXX")
trap 'rm -rf "$work"' EXIT
untouched=$work/untouched  # every folder a command would write below
mkdir "$untouched"
port=$(free_port) || { echo "FAIL: no free port found"; exit 1; }

failures=0
# expect STATUS COMMAND [ARGUMENT...]: the command ends with STATUS, prints its usage and leaves
# the test's folders and port as they were.
expect() {
    local status=$1 got=0
    shift
    QEV_BUILD_DIR=$untouched/build QEV_FB_DIR=$untouched/fbserver QEV_FB_PORT=$port \
        QT_QPA_PLATFORM=offscreen timeout 60 "$@" >"$work/out" 2>&1 </dev/null || got=$?
    local problem=
    if [ "$got" != "$status" ]; then
        problem="ended with status $got, not $status"
    elif ! grep -q "usage:" "$work/out"; then
        problem="printed no usage"
    elif [ -n "$(ls -A "$untouched")" ] || port_answers "$port"; then
        problem="touched $(ls -A "$untouched" | paste -sd' ' -) before it refused"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL: ${*#"$src/"}: $problem"
        sed 's/^/    /' "$work/out"
        failures=$((failures + 1))
        rm -rf "${untouched:?}"/*
    fi
}

dir=$untouched/fbserver
for help in --help -h; do
    expect 0 "$src/scripts/test" "$help"
    expect 0 "$src/scripts/install-deps" "$help"
    expect 0 "$src/scripts/demo" "$help"
    expect 0 "$src/scripts/fbserver" "$help"
    expect 0 "$src/scripts/make-template" "$help"
    expect 0 "$src/scripts/demo-db" "$help"
    expect 0 "$built/bench/data_bench" "$help"
    expect 0 "$built/bench/merge_bench" "$help"
done

expect 2 "$src/scripts/test" --port=3000
expect 2 "$src/scripts/test" all
expect 2 "$src/scripts/install-deps" --yes
expect 2 "$src/scripts/demo" --frob
expect 2 "$src/scripts/demo" nosuchprogram
expect 2 "$src/scripts/demo" autopayer payermerge
expect 2 "$src/scripts/demo" --no-build --help
expect 2 "$src/scripts/fbserver"
expect 2 "$src/scripts/fbserver" restart "$dir"
expect 2 "$src/scripts/fbserver" start
expect 2 "$src/scripts/fbserver" start "$dir" 0
expect 2 "$src/scripts/fbserver" start "$dir" abc
expect 2 "$src/scripts/fbserver" start "$dir" 65536
expect 2 "$src/scripts/fbserver" start "$dir" "$port" extra
expect 2 "$src/scripts/fbserver" stop "$dir" "$port"
expect 2 "$src/scripts/fbserver" start --port
expect 2 "$src/scripts/make-template" --frob
expect 2 "$src/scripts/make-template" "$dir" extra
expect 2 "$src/scripts/demo-db" --frob
expect 2 "$src/scripts/demo-db"
expect 2 "$built/bench/data_bench" extra
expect 2 "$built/bench/merge_bench" abc
expect 2 "$built/bench/merge_bench" 0
expect 2 "$built/bench/merge_bench" -5
expect 2 "$built/bench/merge_bench" 10 0
expect 2 "$built/bench/merge_bench" 10 1 extra

# says TEXT COMMAND [ARGUMENT...]: the command ends with status 0 and its output holds TEXT.
says() {
    local text=$1
    shift
    if ! timeout 60 "$@" >"$work/out" 2>&1 </dev/null || ! grep -qF -- "$text" "$work/out"; then
        echo "FAIL: ${*#"$src/"}: does not say: $text"
        sed 's/^/    /' "$work/out"
        failures=$((failures + 1))
    fi
}

# The usage names the build folder in force and every setting the command reads.
test_cmd=$src/scripts/test
says "builds into build/ and" env -u QEV_BUILD_DIR "$test_cmd" --help
says "builds into elsewhere/ and" env QEV_BUILD_DIR=elsewhere "$test_cmd" --help
says "builds into $untouched/build/ and" env QEV_BUILD_DIR="$untouched/build/" "$test_cmd" --help
for cmd in "$test_cmd" "$src/scripts/demo"; do
    says "QEV_ADMIN_PASSWORD, QEV_PRODUCT_USER, QEV_PRODUCT_PASSWORD." "$cmd" --help
done
# The demo lists the programs in the order of the README's table.
readme_order=$(sed -n 's/^| \([a-z]*\) | .*/\1/p' "$src/README.md" | while read -r name; do
    if [ -d "$src/apps/$name" ]; then printf '%s ' "$name"; fi
done)
says "The programs: $readme_order" "$src/scripts/demo" --help

if [ "$failures" -gt 0 ]; then
    echo "$failures command lines were answered wrongly"
    exit 1
fi
echo "every command answers --help and refuses a wrong argument before it touches anything"
