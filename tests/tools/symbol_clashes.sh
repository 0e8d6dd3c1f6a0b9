#!/bin/sh
# usage: symbol_clashes.sh FILE_OR_FOLDER...
# Reads the definitions of the objects that are linked into the programs (archives, object
# files, and folders searched for object files) and fails on every name that one object
# defines as a plain function or variable and another as an inline one.
#
# Such a pair is two different definitions of one name, and nothing reports it: nm shows the
# plain definition as strong (T, D, B, R) and each out-of-line copy of the inline one as weak
# (W, V, u), and the linker keeps the strong one and sends the inline copy's callers there.
# The callers then run the other function, which may well take other arguments or return
# another type. Where every call to the inline function was inlined no copy is left to clash
# (until a build with less optimisation makes one), so the build's all_game_headers object,
# compiled with -fkeep-inline-functions, holds a copy of every inline function of the headers.
set -eu
NM=${NM:-nm}
if [ $# -eq 0 ]; then
    echo "usage: $0 FILE_OR_FOLDER..." >&2
    exit 2
fi
if ! command -v "$NM" > /dev/null 2>&1; then
    echo "symbol_clashes: no $NM to read the objects with" >&2
    exit 2
fi
files=$(mktemp)
symbols=$(mktemp)
trap 'rm -f "$files" "$symbols"' EXIT
for arg in "$@"; do
    if [ -d "$arg" ]; then
        find "$arg" -name '*.o' -type f >> "$files"
    elif [ -f "$arg" ]; then
        echo "$arg" >> "$files"
    else
        echo "symbol_clashes: no such file or folder: $arg" >&2
        exit 2
    fi
done
if [ ! -s "$files" ]; then
    echo "symbol_clashes: no object file in $*" >&2
    exit 2
fi
if ! tr '\n' '\0' < "$files" | xargs -0 "$NM" -A --defined-only > "$symbols"; then
    echo "symbol_clashes: $NM could not read every file" >&2
    exit 2
fi
# Each line of nm -A is "file[:member]:address type name"; the name is the last field and
# the type the one before it.
clashes=$(awk '
    NF >= 3 {
        name = $NF; type = $(NF - 1); where = $1; sub(/:[0-9a-f]*$/, "", where)
        if (type ~ /^[TDBR]$/) { if (!(name in strong)) strong[name] = where }
        else if (type ~ /^[WVu]$/) { if (!(name in weak)) weak[name] = where }
    }
    END { for (name in strong) if (name in weak) print name " " strong[name] " " weak[name] }' "$symbols")
if [ -z "$clashes" ]; then
    echo "symbol_clashes: no plain and inline definitions of one name in $(wc -l < "$files") objects and archives"
    exit 0
fi
echo "$clashes" | while read -r name strong_in weak_in; do
    echo "symbol_clashes: $(echo "$name" | c++filt) is defined plainly in $strong_in and inline in $weak_in"
done
exit 1
