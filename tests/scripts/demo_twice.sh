#!/usr/bin/env bash
# Two demos open at once from one build folder: the first starts streetmend's settings from their
# defaults, the second shares the first one's server and demo database and resets nothing; the
# first one's end leaves the server to the second, and the last one out stops the server that a
# demo started. Runs offscreen, on a build folder and a port of its own,
# with the programs of the build under test (scripts/demo --no-build).
#
#   demo_twice.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

src=$1
built=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
ceiling=120  # seconds; generous for a busy machine

work=$(mktemp -d "${TMPDIR:-/tmp}/qev-demo-twice.XXXXXX")
chmod 0755 "$work"  # the server runs as the firebird user
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    "$src/scripts/fbserver" stop "$work/fbserver" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for log in "$work"/*.log; do
        echo "---- $log"
        cat "$log"
    done
    exit 1
}

for program in autopayername districtmend; do
    mkdir -p "$work/apps/$program"
    cp "$built/apps/$program/$program" "$work/apps/$program/"
done

port=$(free_port) || fail "no free port found"

export QEV_BUILD_DIR=$work QEV_FB_PORT=$port QT_QPA_PLATFORM=offscreen
fb_dir=$work/fbserver
db=$fb_dir/KLD_DADOS/QEVDADOS.FDB

# Starts a demo in the background; sets demo_pid and program_pid once its program runs.
open_demo() {
    local program=$1 i
    "$src/scripts/demo" --no-build "$program" >"$work/$program.log" 2>&1 &
    demo_pid=$!
    pids+=("$demo_pid")
    program_pid=
    for ((i = 0; i < ceiling * 10; i++)); do
        program_pid=$(pgrep -P "$demo_pid" -x "$program" || true)
        [ -z "$program_pid" ] || break
        kill -0 "$demo_pid" 2>/dev/null || fail "the demo of $program ended before its program ran"
        sleep 0.1
    done
    [ -n "$program_pid" ] || fail "$program did not start within ${ceiling}s"
    pids+=("$program_pid")
}

# Ends a demo's program as the operator's "Sair" would end it, and waits for the demo to end.
close_demo() {
    kill -TERM "$2"
    wait "$1" || true
}

server_runs() { "$src/scripts/fbserver" status "$fb_dir" >/dev/null 2>&1; }

# Settings that an earlier streetmend left in the build folder: "Ajustar antes de Iniciar" unticked.
settings=$work/apps/streetmend/streetmend.INI
leave_settings() {
    mkdir -p "${settings%/*}"
    printf '[STREETMEND]\r\nCHECKAJUSTE=0\r\nCHECKTODAS=1\r\nCIDADE=2\r\n' >"$settings"
}

leave_settings
open_demo autopayername
first_demo=$demo_pid first_program=$program_pid
[ -f "$db" ] || fail "the first demo created no database"
database_file=$(stat -c %i "$db")
[ ! -e "$settings" ] || fail "the first demo kept the streetmend settings of an earlier demo"

leave_settings
open_demo districtmend
second_demo=$demo_pid second_program=$program_pid
[ "$(stat -c %i "$db")" = "$database_file" ] || fail "the second demo re-created the database in use"
[ -e "$settings" ] || fail "the second demo reset the settings of the demo it joined"
grep -q "sharing the server and the demo database with the open demo of autopayername" \
    "$work/districtmend.log" || fail "the second demo did not say that it shares"

close_demo "$first_demo" "$first_program"
server_runs || fail "the first demo's end stopped the server that the second still uses"
kill -0 "$second_program" 2>/dev/null || fail "districtmend ended with the first demo"
grep -q "keeps running for the demo of districtmend" "$work/autopayername.log" ||
    fail "the first demo did not say that the server keeps running"
grep -q "stopping" "$work/autopayername.log" && fail "the first demo says that it stops the server"

close_demo "$second_demo" "$second_program"
server_runs && fail "the last demo left the server running"
grep -q "stopping the Firebird server of $fb_dir" "$work/districtmend.log" ||
    fail "the last demo did not say that it stops the server"
echo "two demos share the server and the database; the last one stops the server"
