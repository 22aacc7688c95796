#!/usr/bin/env bash
# A server started in a folder reached through a symbolic link (a linked home or work folder)
# takes WIN1252 connections like any other, and is seen and stopped through the same link.
#
#   fbserver_link.sh SOURCE_DIR
set -euo pipefail

src=$1
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/qev-fbserver-link.XXXXXX")
chmod 0755 "$work"  # the server runs as the firebird user
mkdir "$work/real"
ln -s real "$work/link"
dir=$work/link/fbserver
cleanup() {
    "$src/scripts/fbserver" stop "$dir" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ ! -f "$work/real/fbserver/server.log" ] || sed 's/^/    /' "$work/real/fbserver/server.log"
    exit 1
}

port=$(free_port) || fail "no free port found"
"$src/scripts/fbserver" start "$dir" "$port" || fail "the server did not start through the link"

# The administrator's login reaches isql in its environment, never on its command line.
database=$dir/work/link.fdb
if ! out=$(printf "CREATE DATABASE 'localhost/%s:%s' DEFAULT CHARACTER SET WIN1252;\n%s\n" \
               "$port" "$database" "SELECT RDB\$CHARACTER_SET_NAME FROM RDB\$DATABASE;" |
           ISC_USER=SYSDBA ISC_PASSWORD=${QEV_ADMIN_PASSWORD:-plumtower} isql-fb -q -b -ch WIN1252 2>&1); then
    fail "a WIN1252 connection to the server started through the link was refused: $out"
fi
grep -q WIN1252 <<<"$out" || fail "the new database does not say WIN1252: $out"

"$src/scripts/fbserver" status "$dir" >/dev/null || fail "status through the link does not see the server"
"$src/scripts/fbserver" stop "$dir" >/dev/null || fail "stop through the link failed"
! port_answers "$port" || fail "the server still answers on port $port after its stop"
echo "a server started through a symbolic link takes WIN1252 connections and stops through the link"
