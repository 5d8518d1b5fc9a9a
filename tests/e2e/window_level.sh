#!/usr/bin/env bash
# A whole level played in the real window with the mouse, as a player would: click items of one group
# into the tray until three match and vanish, until the box is empty and the level completes; then
# close the window and find the finished level in the saved record.
# Usage: [WINDOW_SIZE=WxH] [RESIZE_TO=WxH] window_level.sh <tidytrio binary> <source dir>
# (WINDOW_SIZE opens the window at that size; RESIZE_TO resizes it after the third click;
# XVFB_FIRST_DISPLAY is the first X display number tried, so runs side by side do not race.)
set -euo pipefail

bin=$1
work=$(mktemp -d)
fail() {
    echo "window_level: $*" >&2
    [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
    exit 1
}
# shellcheck source=lib/window.sh
. "$(dirname "$0")/lib/window.sh"
trap stop_window_test EXIT
start_xvfb "${XVFB_FIRST_DISPLAY:-171}"

# Clicks from a script come slower than the countdown set for quick play allows.
slow_timer_data "$2" "$work/data" 30
state=$work/state.json
size=()
[ -n "${WINDOW_SIZE:-}" ] && size=(--size "$WINDOW_SIZE")
"$bin" --seed 4 --store "$work/store" --data "$work/data" --state-file "$state" "${size[@]}" >"$work/app.log" 2>&1 &
app_pid=$!
for _ in $(seq 120); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
    query "s.get('gameShown') and s.get('levelState') == 'Running'" >/dev/null && break
    sleep 0.5
done
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1 || true)
[ -n "$window" ] || fail "no window of the program"
# A new player is asked for consent over the first level, which stands still until the answer.
accept_consent_if_asked

# The next click: a reachable item still in the box, of the group with the most items in the tray
# (so the tray never fills with odd ones); prints "id x y", nothing while none is reachable.
pick='(lambda tray, box: (lambda i: " ".join(map(str, [i["id"], int(i["window"][0]), int(i["window"][1])])))(
  min(box, key=lambda i: (-tray.count(i["group"]), i["id"]))) if box else None)(
  [i["group"] for i in s["items"] if i["state"] == "Placed"],
  [i for i in s["items"] if i["state"] == "None" and i["tappable"]])'
clicks=0
for _ in $(seq 60); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
    [ "$(query "s.get('completeLevelsCount', 0)" || echo 0)" -ge 1 ] && break
    next=$(query "$pick" || true)
    if [ -n "$next" ]; then
        read -r id x y <<<"$next"
        xdotool mousemove --window "$window" "$x" "$y" click 1
        clicks=$((clicks + 1))
        if [ -n "${RESIZE_TO:-}" ] && [ "$clicks" -eq 3 ]; then
            xdotool windowsize --sync "$window" "${RESIZE_TO%x*}" "${RESIZE_TO#*x}" || fail "cannot resize the window"
            echo "window_level: resized the window to $RESIZE_TO"
            # The state file is rewritten every second: the next positions are those of the new shape.
            sleep 2.5
        fi
        # The item leaves the box before the next look.
        for _ in $(seq 30); do
            query "next((i for i in s['items'] if i['id'] == $id and i['state'] == 'None'), None) is None" \
                >/dev/null && break
            sleep 0.2
        done
    else
        sleep 0.5
    fi
done
[ "$(query "s.get('completeLevelsCount', 0)" || echo 0)" -ge 1 ] || fail "the level did not complete"
echo "window_level: the level completed after $clicks clicks"

xdotool mousemove --window "$window" 5 5 key ctrl+q
expect_clean_exit Ctrl+Q
saved_record "$work/store" >"$work/record.json" || fail "no saved record"
python3 - "$work/record.json" <<'PY' || fail "the saved record does not hold the finished level"
import json, sys
record = json.load(open(sys.argv[1]))
assert record["completeLevelsCount"] == 1, record["completeLevelsCount"]
print(f"window_level: saved record has completeLevelsCount {record['completeLevelsCount']}")
PY
echo "window_level: passed"
