#!/usr/bin/env bash
# The installed program: `cmake --install` puts the program, its data, a desktop entry and an icon
# into a prefix, and the program runs from any working folder on the data installed beside it. A
# missing or broken data folder stops the start with one message and exit code 2.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "installed program: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$(dirname "$bin")" --prefix "$prefix" > "$work/install.log" || fail "cmake --install failed"
program="$prefix/bin/tidytrio"
data="$prefix/share/tidytrio/data"
test -x "$program" || fail "no program in bin/"
test -f "$data/levels.json" || fail "no data in share/tidytrio/data"
grep -q '^Exec=tidytrio$' "$prefix/share/applications/tidytrio.desktop" || fail "no desktop entry"
grep -q '^Icon=tidytrio$' "$prefix/share/applications/tidytrio.desktop" || fail "the entry names no icon"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/tidytrio.svg" || fail "no icon"

# The installed data is what the program reads: its first level becomes a board of 15 items.
python3 - "$data/levels.json" <<'PY'
import json, sys
levels = json.load(open(sys.argv[1]))
# Three groups, as many as there are tutorial models.
levels["startLevels"][0]["copiesCountList"] = [{"copies": 6, "count": 2}, {"copies": 3, "count": 1}]
json.dump(levels, open(sys.argv[1], "w"))
PY

# Started from a folder with no data of its own in reach.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$program" --headless --seed 1 --seconds 1 --store "$work/store" --dump "$work/dump.json" 2> "$work/run.err" ||
    { cat "$work/run.err" >&2; fail "the installed program did not run"; }
python3 - "$work/dump.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
assert d["level"]["state"] == "Running", d["level"]
assert d["level"]["generatedItemsCount"] == 15, d["level"]
assert len(d["items"]["list"]) == 15, len(d["items"]["list"])
PY
test -f "$work/store/preferences.sqlite3" || fail "no progress kept in --store"

# expect_refused FRAGMENT PROGRAM: exit code 2 and one message naming the fault, before any run.
expect_refused() {
    local fragment="$1" code=0
    "$2" --headless --seconds 1 --store "$work/store" > /dev/null 2> "$work/err.txt" || code=$?
    [ "$code" -eq 2 ] || { cat "$work/err.txt" >&2; fail "exit code $code, not 2, for: $fragment"; }
    grep -q -- "$fragment" "$work/err.txt" || { cat "$work/err.txt" >&2; fail "no message: $fragment"; }
    [ "$(wc -l < "$work/err.txt")" -eq 1 ] || { cat "$work/err.txt" >&2; fail "more than one line"; }
}

# A broken data file names itself.
echo '{"startLevels": [' > "$data/levels.json"
expect_refused "levels.json" "$program"

# A program copied away from its data says where it looked.
mkdir "$work/alone"
cp "$program" "$work/alone/tidytrio"
expect_refused "data folder is missing" "$work/alone/tidytrio"
echo "installed program: ok"
