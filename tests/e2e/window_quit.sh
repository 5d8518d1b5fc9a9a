#!/usr/bin/env bash
# The game window quits cleanly on SIGTERM and on SIGINT (Ctrl+C in its terminal): it saves the level
# in play, so the record holds the board to continue, and ends with 0. A second start on that store
# continues the same board.
# Usage: window_quit.sh <tidytrio binary> <source dir>
set -euo pipefail

bin=$1
work=$(mktemp -d)
fail() {
    echo "window_quit: $*" >&2
    [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
    exit 1
}
# shellcheck source=lib/window.sh
. "$(dirname "$0")/lib/window.sh"
trap stop_window_test EXIT
start_xvfb 131

# Starts the window on store $1 and waits for a running level; sets app_pid and items (its count).
start_and_wait() {
    state=$work/state-$RANDOM.json
    "$bin" --seed 5 --store "$1" --state-file "$state" >>"$work/app.log" 2>&1 &
    app_pid=$!
    items=""
    for _ in $(seq 120); do
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
        items=$(query "s.get('gameShown') and s.get('levelState') == 'Running' and len(s['items'])" || true)
        [ -n "$items" ] && break
        sleep 0.5
    done
    [ -n "$items" ] || fail "no level started"
}

for signal in TERM INT; do
    store=$work/store-$signal
    start_and_wait "$store"
    first=$items
    kill -s "$signal" "$app_pid"
    expect_clean_exit "SIG$signal"
    saved_record "$store" >"$work/record.json" || fail "nothing saved on SIG$signal"
    python3 - "$work/record.json" "$first" <<PY || fail "the record saved on SIG$signal does not hold the board"
import json, sys
record = json.load(open(sys.argv[1]))
pairs = record["itemPairsToGenerate"]
copies = sum(p["copies"] for p in pairs)
assert copies == int(sys.argv[2]), (copies, sys.argv[2], pairs)
print(f"window_quit: SIG$signal saved the board of {copies} items in {len(pairs)} groups")
PY
    start_and_wait "$store"
    [ "$items" = "$first" ] || fail "the board after SIG$signal came back with $items items, not $first"
    kill -s TERM "$app_pid"
    expect_clean_exit "SIGTERM after the restart"
done
echo "window_quit: passed"
