#!/usr/bin/env bash
# Every C++ source of the repository is as the repository's .clang-format writes it, so that an
# editor that formats on save changes only what its user changed.
#
#   format.sh SOURCE_DIR
set -euo pipefail

src=$1
cd "$src"
# The formatter of Debian 12; another version lays some lines out differently.
formatter=$(command -v clang-format-14 || true)
[ -n "$formatter" ] || { echo "FAIL: clang-format-14 is not installed (scripts/install-deps installs it)"; exit 1; }

mapfile -t files < <(git ls-files -- '*.cpp' '*.h' 2>/dev/null ||
                     find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no source files found under $src"; exit 1; }

report=$(mktemp "${TMPDIR:-/tmp}/qev-format.XXXXXX")
trap 'rm -f "$report"' EXIT
if ! "$formatter" --dry-run --Werror "${files[@]}" 2>"$report"; then
    grep -E '^[^ ].*: (error|warning):' "$report" | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
    echo "FAIL: run  clang-format-14 -i  on the files above"
    exit 1
fi
echo "ok: ${#files[@]} files formatted"
