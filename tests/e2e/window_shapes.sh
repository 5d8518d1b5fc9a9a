#!/usr/bin/env bash
# The game in real windows of the shapes beyond a phone's, under Xvfb, driven with real clicks at the
# points the state file gives: a window taller than 18:39 (400 x 1000), the tallest phone shape
# (450 x 975) and a landscape window (960 x 540). In each, a returning player's game opens with an
# interstitial over the lobby:
# - while it is on screen no button under it is listed as reachable;
# - its close button, clicked at the state file's point once the countdown has run out, closes it
#   (the point is a window point, wherever the game's area sits in the window);
# then the play button starts a level whose tray lies whole in the window: every place has a window
# point inside it, and the hint and extra-place buttons are reachable, inside the window and on no
# open place. Screenshots of each level; with SHAPES_SHOTS=DIR they are also copied there.
# Usage: [SHAPES_SHOTS=DIR] window_shapes.sh <tidytrio binary> <source dir>
set -euo pipefail

bin=$1
src=$2
work=$(mktemp -d)
fail() {
    echo "window_shapes: $*" >&2
    [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
    exit 1
}
# shellcheck source=lib/window.sh
. "$(dirname "$0")/lib/window.sh"
trap stop_window_test EXIT
XVFB_SCREEN=1200x1100 start_xvfb "${XVFB_FIRST_DISPLAY:-281}"

slow_timer_data "$src" "$work/data" 30
state=$work/state.json

play_in_window() {
    local size=$1 name=$2 w=${1%x*} h=${1#*x} x y
    rm -rf "$work/store" "$state"
    # Five levels finished: the game's start shows an interstitial.
    printf '%s\n' '{"do": "console", "line": "levels 5"}' '{"do": "quit"}' >"$work/setup.txt"
    "$bin" --headless --seed 1 --store "$work/store" --data "$work/data" --script "$work/setup.txt" \
        >"$work/setup.log" 2>&1 || fail "the store of a returning player could not be written"
    "$bin" --seed 4 --size "$size" --store "$work/store" --data "$work/data" --ads deterministic \
        --state-file "$state" --screenshot "$work/shot.png" >"$work/app.log" 2>&1 &
    app_pid=$!
    wait_for "s.get('gameShown') and (s['adNetwork']['onScreen'] or {}).get('displayed')" 60 \
        "$size: no interstitial over the lobby at the start"
    window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1 || true)
    [ -n "$window" ] || fail "no window of the program"
    wait_for "s['ui']['buttons']" 5 "$size: no buttons in the state file"
    query "not any(b['reachable'] for b in s['ui']['buttons'])" >/dev/null ||
        fail "$size: buttons under the interstitial are listed as reachable: $(query "[b['path'] for b in s['ui']['buttons'] if b['reachable']]")"
    echo "window_shapes: $size: the interstitial covers every button of the lobby"
    wait_for "s['adNetwork']['onScreen']['countdownLeft'] == 0" 30 "$size: the ad's countdown never ended"
    read -r x y <<<"$(query "'%d %d' % (s['adNetwork']['onScreen']['closePoint']['x'], s['adNetwork']['onScreen']['closePoint']['y'])")"
    xdotool mousemove --window "$window" "$x" "$y" click 1
    wait_for "s['adNetwork']['onScreen'] is None" 10 "$size: a click at the close point ($x, $y) did not close the ad"
    echo "window_shapes: $size: a click at the state file's close point ($x, $y) closed the ad"

    play_from_lobby
    wait_for "any(b['path'] == 'Canvas/Board/HintBtn/Hint' for b in s['ui']['buttons'])" 10 "$size: no hint button"
    python3 - "$state" "$w" "$h" "$size" <<'PY' || fail "$size: the tray or its buttons do not fit the window"
import json, sys
s = json.load(open(sys.argv[1]))
w, h, size = float(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
places = s["tray"]
missing = [p["placeId"] for p in places if "window" not in p]
assert not missing, f"places {missing} have no window point (off the screen)"
outside = [p["placeId"] for p in places if not (0 <= p["window"][0] < w and 0 <= p["window"][1] < h)]
assert not outside, f"places {outside} lie out of the window"
buttons = {b["path"]: b for b in s["ui"]["buttons"]}
for path in ("Canvas/Board/HintBtn/Hint", "Canvas/Board/OpenPlaceBtn"):
    b = buttons[path]
    x0, y0, x1, y1 = b["window"]
    assert b["reachable"], f"{path} is not reachable"
    assert 0 <= x0 and 0 <= y0 and x1 <= w and y1 <= h, f"{path} {b['window']} reaches out of the window"
    over = [p["placeId"] for p in places if not p["closed"] and x0 <= p["window"][0] <= x1 and y0 <= p["window"][1] <= y1]
    assert not over, f"{path} stands on the open places {over}"
print(f"window_shapes: {size}: the seven places lie in the window, the hint and extra-place buttons beside the open ones")
PY
    take_screenshot "$name.png" "${SHAPES_SHOTS:-}"
    xdotool mousemove --window "$window" 5 5 key ctrl+q
    expect_clean_exit "Ctrl+Q at $size"
}

play_in_window 400x1000 taller-than-18x39
play_in_window 450x975 18x39
play_in_window 960x540 landscape
echo "window_shapes: passed"
