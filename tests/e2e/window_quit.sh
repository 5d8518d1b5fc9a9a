#!/usr/bin/env bash
# The game window quits cleanly on SIGTERM and on SIGINT (Ctrl+C in its terminal): it saves the level
# in play, so the record holds the board to continue, and ends with 0. A second start on that store
# continues the same board from the lobby's "Continue". The player has finished the first level (the
# tutorial's, which every launch starts afresh), so the level is one the lobby can continue.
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

# The level must still run when the signal comes: the countdown is set for quick play.
slow_timer_data "$2" "$work/data" 30
label='(lambda p: next((l["text"] for l in s["ui"]["labels"] if l["path"] == p), None))'
play=Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn

# Starts the window on store $1, waits for the lobby's play button to read $2, presses it and waits
# for the level to run and settle; sets app_pid, window and items (the board's ids and groups).
start_and_play() {
    state=$work/state-$RANDOM.json
    "$bin" --seed 5 --store "$1" --data "$work/data" --state-file "$state" >>"$work/app.log" 2>&1 &
    app_pid=$!
    window=""
    wait_for "s.get('gameShown') and $label('$play/StartLevelText') == '$2'" 60 "the play button never read $2"
    play_from_lobby
    items=$(query "' '.join(f\"{i['id']}:{i['group']}\" for i in s['items'])" || true)
    [ -n "$items" ] || fail "no board after the play button"
}

for signal in TERM INT; do
    store=$work/store-$signal
    returning_player "$store" "$work/data"
    start_and_play "$store" "Next Level"
    first=$items
    kill -s "$signal" "$app_pid"
    expect_clean_exit "SIG$signal"
    saved_record "$store" >"$work/record.json" || fail "nothing saved on SIG$signal"
    python3 - "$work/record.json" "$(wc -w <<<"$first")" <<PY || fail "the record saved on SIG$signal does not hold the board"
import json, sys
record = json.load(open(sys.argv[1]))
pairs = record["itemPairsToGenerate"]
copies = sum(p["copies"] for p in pairs)
assert copies == int(sys.argv[2]), (copies, sys.argv[2], pairs)
print(f"window_quit: SIG$signal saved the board of {copies} items in {len(pairs)} groups")
PY
    start_and_play "$store" "Continue"
    [ "$items" = "$first" ] || fail "the board after SIG$signal came back as $items, not $first"
    kill -s TERM "$app_pid"
    expect_clean_exit "SIGTERM after the restart"
done
echo "window_quit: passed"
