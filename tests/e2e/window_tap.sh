#!/usr/bin/env bash
# The real game window under Xvfb, driven from outside like a player: the loader shows first; wait
# for the board, click an item with xdotool, see it land in the tray (in the program's state file and
# in its screenshots), take the focus away and find the tray saved, close the window with Ctrl+Q and
# find the record saved with that item in the tray.
# Usage: window_tap.sh <tidytrio binary> <source dir>
set -euo pipefail

bin=$1
work=$(mktemp -d)
fail() {
    echo "window_tap: $*" >&2
    [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
    exit 1
}
# shellcheck source=lib/window.sh
. "$(dirname "$0")/lib/window.sh"
trap stop_window_test EXIT
start_xvfb 71

# The level must still run when the focus goes, and the countdown is set for quick play.
slow_timer_data "$2" "$work/data" 30
state=$work/state.json
# A returning player: the first level (the tutorial's, without a timer) is done; the game opens in the
# lobby.
returning_player "$work/store"
"$bin" --seed 11 --store "$work/store" --data "$work/data" --state-file "$state" --screenshot "$work/shot.png" >"$work/app.log" 2>&1 &
app_pid=$!

# The loader shows first: the first state written says the game is not shown yet.
for _ in $(seq 100); do
    [ -s "$state" ] && break
    sleep 0.1
done
[ "$(query "s['gameShown']" || echo False)" = "False" ] || fail "the game showed before the loader"
echo "window_tap: the loader shows first"
window=""
play_from_lobby

# The board is up and settled: an item a tap reaches has stood still over two state writes.
target=""
previous=""
for _ in $(seq 120); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
    now=$(query "s.get('gameShown') and s.get('levelState') == 'Running' and \
' '.join(f\"{i['id']}:{int(i['window'][0])}:{int(i['window'][1])}\" for i in s['items'] if i['tappable'])" || true)
    if [ -n "$now" ] && [ "$now" = "$previous" ]; then
        target=$now
        break
    fi
    previous=$now
    sleep 1
done
[ -n "$target" ] || fail "the board never settled with a tappable item"
read -r id x y <<<"$(echo "$target" | tr ' ' '\n' | tail -1 | tr ':' ' ')"
echo "window_tap: clicking item $id at ($x, $y) of the window"

take_screenshot before.png

xdotool mousemove --window "$window" "$x" "$y" click 1
group=""
for _ in $(seq 40); do
    group=$(query "next((str(i['group']) for i in s['items'] if i['id'] == $id and i['state'] == 'Placed' and \
any(p['itemId'] == $id for p in s['tray']) and \
abs(i['window'][0] - next(p['window'][0] for p in s['tray'] if p['itemId'] == $id)) < 12), None)" || true)
    [ -n "$group" ] && break
    sleep 0.5
done
[ -n "$group" ] || fail "item $id did not go into the tray"
slot=$(query "' '.join(str(int(v)) for v in next(p['window'] for p in s['tray'] if p['itemId'] == $id))")
echo "window_tap: item $id (group $group) is in the tray at ($slot)"
take_screenshot after.png

# The tray slot's pixels changed between the two screenshots: the item shows there.
E2E_LIB="$(dirname "$0")/lib" python3 - "$work/before.png" "$work/after.png" $slot <<'PY' || fail "the screenshots do not show the item in the tray"
import os, sys
sys.path.insert(0, os.environ["E2E_LIB"])
from png import read_png

w, h, n, before = read_png(sys.argv[1])
_, _, _, after = read_png(sys.argv[2])
cx, cy = int(sys.argv[3]), int(sys.argv[4])
diff, count = 0, 0
for y in range(max(0, cy - 18), min(h, cy + 18)):
    for x in range(max(0, cx - 18), min(w, cx + 18)):
        for ch in range(3):
            diff += abs(before[y][x * n + ch] - after[y][x * n + ch])
            count += 1
mean = diff / count
print(f"window_tap: the tray slot changed by {mean:.1f} per channel on average")
sys.exit(0 if mean > 12 else 1)
PY

# Losing the focus sends the game to the background, which saves: another window takes the focus,
# and the store holds the item in the tray while the game still runs.
xev -geometry 50x50+0+0 >/dev/null 2>&1 &
other_pid=$!
other=$(timeout 20 xdotool search --sync --onlyvisible --name "Event Tester" | head -1 || true)
[ -n "$other" ] || fail "no second window to take the focus"
xdotool windowfocus --sync "$other"
saved=""
for _ in $(seq 50); do
    saved=$(saved_record "$work/store" 2>/dev/null | python3 -c "import json,sys; print(json.load(sys.stdin)['itemsGroupsIdsAtPlaces'])" || true)
    [ "$saved" = "[$group]" ] && break
    sleep 0.2
done
kill "$other_pid" 2>/dev/null || true
[ "$saved" = "[$group]" ] || fail "losing the focus did not save the tray (saved: $saved)"
grep -q "goes to the background" "$work/app.log" || fail "losing the focus was not going to the background"
echo "window_tap: losing the focus saved the tray $saved"

# In the background the game gets no frames: the level timer holds while the state file goes on. The
# file is rewritten every second: the first reading comes from a write after the focus went.
sleep 1.2
held_from=$(query "(s['time'], s['described']['hubs']['timer']['timerSecondsLeft'])" || true)
sleep 2.5
held_to=$(query "(s['time'], s['described']['hubs']['timer']['timerSecondsLeft'])" || true)
python3 - "$held_from" "$held_to" <<'PY' || fail "the level timer ran in the background ($held_from, then $held_to)"
import ast, sys
(t0, left0), (t1, left1) = ast.literal_eval(sys.argv[1]), ast.literal_eval(sys.argv[2])
assert t1 - t0 >= 1.5 and left0 > 0 and left1 == left0, (t0, left0, t1, left1)
PY
echo "window_tap: the level timer held at $held_to in the background"
xdotool windowfocus --sync "$window"

# Ctrl+Q closes the game as closing the window does: it saves and ends with 0.
xdotool mousemove --window "$window" 5 5 key ctrl+q
expect_clean_exit Ctrl+Q

saved_record "$work/store" >"$work/record.json" || fail "no saved record"
python3 - "$work/record.json" "$group" <<'PY' || fail "the saved record does not hold the tray"
import json, sys
record = json.load(open(sys.argv[1]))
assert record["itemsGroupsIdsAtPlaces"] == [int(sys.argv[2])], record["itemsGroupsIdsAtPlaces"]
print(f"window_tap: saved record has completeLevelsCount {record['completeLevelsCount']} "
      f"and the tray {record['itemsGroupsIdsAtPlaces']}")
PY
echo "window_tap: passed"
