#!/usr/bin/env bash
# The window's measuring mode on a fresh store: `--frames N --report` times the frames of the first
# level's board (the tutorial's) and prints one report line naming its items; a run that ends before
# it timed a frame says so and ends with 1, so nobody takes the silence for a figure. The ads are
# deterministic, so no consent view holds the board on the fresh store.
# Usage: window_report.sh <tidytrio binary> <source dir>
set -euo pipefail

bin=$1
work=$(mktemp -d)
fail() {
    echo "window_report: $*" >&2
    [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
    exit 1
}
# shellcheck source=lib/window.sh
. "$(dirname "$0")/lib/window.sh"
trap stop_window_test EXIT
start_xvfb 141
export LIBGL_ALWAYS_SOFTWARE=1

items=$(python3 -c "import json; l=json.load(open('$2/data/levels.json'))['startLevels'][0]; \
print(sum(c['copies'] * c['count'] for c in l['copiesCountList']))")
code=0
"$bin" --seed 1 --size 270x480 --ads deterministic --store "$work/fresh" --frames 3 --warmup 0 --report >"$work/report.txt" \
    2>"$work/app.log" || code=$?
[ "$code" -eq 0 ] || fail "the measuring run ended with $code"
grep -q "^frames 3 at 270x480, $items items: mean frame" "$work/report.txt" ||
    fail "no report of the first level's $items items: $(cat "$work/report.txt")"
echo "window_report: $(cat "$work/report.txt")"

# Closed during its warm-up: no frame timed.
state=$work/state.json
"$bin" --seed 1 --size 270x480 --ads deterministic --store "$work/closed" --frames 3 --warmup 600 --report \
    --state-file "$state" >"$work/closed.txt" 2>"$work/app.log" &
app_pid=$!
wait_for "s.get('gameShown')" 60 "the game never showed"
kill -s TERM "$app_pid"
code=0
wait "$app_pid" || code=$?
app_pid=""
[ "$code" -eq 1 ] || fail "a run that timed no frame ended with $code, not 1"
[ ! -s "$work/closed.txt" ] || fail "a run that timed no frame printed: $(cat "$work/closed.txt")"
grep -q "no frame was timed" "$work/app.log" || fail "a run that timed no frame did not say so"
echo "window_report: passed"
