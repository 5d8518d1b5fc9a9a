#!/usr/bin/env bash
# A level played in the real window at a person's pace, against the game's own clock: real mouse
# clicks 1.5 to 2.5 s apart (a new draw before every click), each on an item found at the position
# the program's state file gives, one group finished before the next is begun (so the tray never
# fills with odd ones). The level must be cleared before its countdown runs out, with no offer met
# on the way (neither more time nor that of a full tray; the extra place is never clicked), and the
# countdown's text must read as minutes and seconds while it runs; the seconds left are printed. A
# screenshot of the level in play is kept.
# Usage: [PACE_LEVEL=N] [PACE_SHOTS=DIR] [PACE_VERBOSE=1] window_person_pace.sh <tidytrio binary> <source dir>
# PACE_LEVEL is the level played (default 2, the first one with a clock); PACE_SHOTS also copies the
# screenshot into DIR; PACE_VERBOSE prints every click.
set -euo pipefail

bin=$1
src=$2
level=${PACE_LEVEL:-2}
work=$(mktemp -d)
fail() {
    echo "window_person_pace: $*" >&2
    [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
    [ -f "$work/state.json" ] && python3 -c "import json,sys; s=json.load(open(sys.argv[1])); t=s.get('described', {}).get('hubs', {}).get('timer', {}); print(s.get('levelState'), s.get('ui', {}).get('shownViews'), t.get('timerSecondsLeft'), t.get('timerText'))" "$work/state.json" >&2
    exit 1
}
# shellcheck source=lib/window.sh
. "$(dirname "$0")/lib/window.sh"
trap stop_window_test EXIT
start_xvfb "${XVFB_FIRST_DISPLAY:-291}"

# The levels before this one finished by the headless driver on the same store: the window opens in
# the lobby, and its play button starts level $level with the built-in data (the clock as shipped).
printf '%s\n' "{\"do\": \"console\", \"line\": \"levels $((level - 1))\"}" '{"do": "quit"}' >"$work/setup.txt"
"$bin" --headless --seed 1 --store "$work/store" --script "$work/setup.txt" >"$work/setup.log" 2>&1 ||
    fail "the store of a returning player could not be written"

state=$work/state.json
window=""
"$bin" --seed 4 --store "$work/store" --ads deterministic --state-file "$state" --size 540x960 \
    --screenshot "$work/shot.png" >"$work/app.log" 2>&1 &
app_pid=$!
# A returning player may meet the game-start interstitial over the lobby: closed as a player does.
wait_for "s.get('gameShown') and s.get('levelState') == 'Lobby'" 60 "the lobby never showed"
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1 || true)
[ -n "$window" ] || fail "no window of the program"
for _ in $(seq 40); do
    close_ad_if_shown
    query "$(button_centre Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn)" >/dev/null && break
    sleep 0.5
done
play_from_lobby
timer="s['described']['hubs']['timer']"
wait_for "${timer}['timerSecondsAtStart'] > 0" 5 "level $level has no countdown"
budget=$(query "${timer}['timerSecondsAtStart']")
echo "window_person_pace: level $level gives $budget s for $(query "len(s['items'])") items"

# One look at the board, as "done offers left id x y": whether the level is cleared, the offers
# shown (or -), the seconds the clock shows while it runs (or -), and the next item to click (or
# nothing): the group with most items in the tray, else the group with most items a click reaches.
look='(lambda tray, box, offers, t: " ".join(map(str, [
  int(s.get("completeLevelsCount", 0) >= '$level'),
  ",".join(offers) or "-",
  t["timerSecondsLeft"] if s["levelState"] == "Running" else "-"] + ((lambda i: [i["id"], int(i["window"][0]), int(i["window"][1])])(
  min(box, key=lambda i: (-tray.count(i["group"]), -sum(1 for j in box if j["group"] == i["group"]), i["id"])))
  if box else []))))(
  [i["group"] for i in s["items"] if i["state"] == "Placed"],
  [i for i in s["items"] if i["state"] == "None" and i["tappable"]],
  [v for v in ("Canvas/TimeIsUpView", "Canvas/NoFreePlacesView") if v in s["ui"]["shownViews"]],
  s["described"]["hubs"]["timer"])'
# Wall-clock microseconds, without a process of its own.
now_us() { echo $((${EPOCHREALTIME/./})); }
# A person's time between two clicks: 1.5 to 2.5 s, drawn from a fixed sequence so runs compare.
# The looks themselves take time (a loaded machine slows them): the last look's length is taken off
# the wait, so the click lands when the draw says.
RANDOM=$((level * 7919))
clicks=0
shot=""
left=""
started=$(now_us)
last=$started
first=$started
pace_us=0
look_us=0
while :; do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
    seen=$(query "$look" || echo "0 - -")
    read -r done offers shown id x y <<<"$seen"
    [ "$shown" = - ] || left=$shown
    [ "$offers" = - ] || fail "an offer opened during the level after $clicks clicks, $(((last - first) / (clicks > 1 ? clicks - 1 : 1) / 1000)) ms apart on average: $offers ($seen)"
    [ "$done" = 1 ] && break
    if [ -z "${id:-}" ]; then
        sleep 0.2
        continue
    fi
    wait_us=$((last + pace_us - $(now_us) - look_us))
    if [ "$wait_us" -gt 0 ]; then
        sleep "$((wait_us / 1000000)).$(printf '%06d' $((wait_us % 1000000)))"
        # The item may have moved meanwhile: a fresh look (the state is a second old at most).
        before=$(now_us)
        read -r done offers shown id x y <<<"$(query "$look" || echo "0 - -")"
        look_us=$(($(now_us) - before))
        [ "$done" = 0 ] && [ "$offers" = - ] && [ -n "${id:-}" ] || continue
    fi
    xdotool mousemove --window "$window" "$x" "$y" click 1
    [ "$clicks" -eq 0 ] && first=$(now_us)
    last=$(now_us)
    pace_us=$((1500000 + RANDOM % 1001 * 1000))
    clicks=$((clicks + 1))
    [ -n "${PACE_VERBOSE:-}" ] && echo "window_person_pace: click $clicks on item $id at $x $y, $left s left"
    if [ -z "$shot" ] && [ "$clicks" -eq 4 ]; then
        take_screenshot "level$level-in-play.png" "${PACE_SHOTS:-}"
        shot=$work/level$level-in-play.png
        text=$(query "${timer}['timerText']" || true)
        [[ "$text" =~ ^[0-9]{2}:[0-9]{2}$ ]] || fail "the countdown reads '$text', not minutes and seconds"
    fi
    [ "$clicks" -le 400 ] || fail "no end after 400 clicks"
done
elapsed=$((($(now_us) - started) / 1000000))
between=$(((last - first) / (clicks > 1 ? clicks - 1 : 1) / 1000))
[ "$(query "${timer}['additionalTimeBoughtTimes']" || echo 0)" = 0 ] || fail "more time was given during the level"
[ -n "$left" ] && [ "$left" -gt 0 ] || fail "the clock showed '$left' s left near the end"
echo "window_person_pace: level $level cleared after $clicks clicks ($between ms apart on average) in about $elapsed s, about $left s of $budget left on its clock"

# The screenshot of the level in play, at a phone's size: the countdown has to be legible in it.
python3 - "$shot" <<'PY' || fail "the screenshot of the level in play is not a 540x960 picture"
import struct, sys
with open(sys.argv[1], "rb") as f:
    head = f.read(24)
width, height = struct.unpack(">II", head[16:24])
assert head[:8] == b"\x89PNG\r\n\x1a\n" and (width, height) == (540, 960), (width, height)
PY
decline_claim
wait_for "'Canvas/LevelCompleteView' in s['ui']['shownViews']" 10 "no level complete view"

xdotool mousemove --window "$window" 5 5 key ctrl+q
expect_clean_exit Ctrl+Q
saved_record "$work/store" >"$work/record.json" || fail "no saved record"
python3 - "$work/record.json" "$level" <<'PY' || fail "the saved record does not hold the cleared level"
import json, sys
record = json.load(open(sys.argv[1]))
assert record["completeLevelsCount"] == int(sys.argv[2]), record["completeLevelsCount"]
PY
echo "window_person_pace: passed"
