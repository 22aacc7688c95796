#!/usr/bin/env bash
# A demo asked to use a port that another program holds says so at once: before it configures or
# builds anything, and without claiming to stop a server it never started. The suite's own server
# holds the port here.
#
#   demo_port_taken.sh SOURCE_DIR DEFAULT_FB_PORT
set -euo pipefail

src=$1
taken=${QEV_FB_PORT:-$2}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
port_answers "$taken" || { echo "FAIL: nothing answers on port $taken (the suite's server should)"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/qev-demo-port.XXXXXX")
trap 'rm -rf "$work"' EXIT

status=0
QEV_BUILD_DIR=$work QEV_FB_PORT=$taken QT_QPA_PLATFORM=offscreen \
    timeout 600 "$src/scripts/demo" autopayername >"$work/out.log" 2>&1 || status=$?

failures=0
check() {
    if ! eval "$2"; then
        echo "FAIL: $1"
        failures=$((failures + 1))
    fi
}
check "the demo fails" '[ "$status" -ne 0 ]'
check "it names the port" 'grep -q "port $taken on 127.0.0.1 is already in use" "$work/out.log"'
check "nothing is configured or built" '[ ! -e "$work/CMakeCache.txt" ] && [ ! -e "$work/build.ninja" ]'
check "it claims to stop no server" '! grep -qi "stopping" "$work/out.log"'
if [ "$failures" -gt 0 ]; then
    cat "$work/out.log"
    exit 1
fi
echo "a taken port is refused before the build"
