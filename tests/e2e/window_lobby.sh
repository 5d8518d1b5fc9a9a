#!/usr/bin/env bash
# The lobby in the real window, clicked from outside as a player would, on a store with one level
# complete: the lobby reads "Next Level"; a drag turns to the shop and another back; the play button
# starts level 2, played to "Level 2 Clear!"; the view's lobby button goes home; play again, pause,
# home: the lobby reads "Continue"; after the quit the saved record holds two levels and the board
# left. The state file is checked at each step. With VIEW_SHOTS=DIR the screenshots of the lobby,
# the level complete view and the pause view are also copied there (the README's pictures).
# Usage: [VIEW_SHOTS=DIR] window_lobby.sh <tidytrio binary> <source dir>
set -euo pipefail

bin=$1
work=$(mktemp -d)
fail() {
    echo "window_lobby: $*" >&2
    [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
    [ -f "$work/state.json" ] && python3 -c "import json,sys; s=json.load(open(sys.argv[1])); print(s.get('levelState'), s.get('ui', {}).get('currentPage'), s.get('ui', {}).get('shownViews'), [b['path'] for b in s.get('ui', {}).get('buttons', []) if b['reachable']])" "$work/state.json" >&2
    exit 1
}
# shellcheck source=lib/window.sh
. "$(dirname "$0")/lib/window.sh"
trap stop_window_test EXIT
start_xvfb "${XVFB_FIRST_DISPLAY:-211}"

# The first level played to its end by the headless driver on the same store.
{
    echo '{"do": "settle"}'
    for g in 0 1 2; do for c in 1 2 3; do echo "{\"do\": \"tapGroup\", \"group\": $g}"; done
        echo '{"do": "wait", "seconds": 0.5}'; done
    echo '{"do": "wait", "seconds": 2.0}'
    echo '{"do": "quit"}'
} >"$work/setup.txt"
"$bin" --headless --seed 1 --store "$work/store" --script "$work/setup.txt" --dump "$work/setup.json" \
    >/dev/null 2>&1 || fail "no store"
python3 -c "import json,sys; assert json.load(open(sys.argv[1]))['record']['completeLevelsCount'] == 1" \
    "$work/setup.json" || fail "the first level did not complete headless"

# Clicks through the window take longer over a level than the built-in clock gives.
slow_timer_data "$2" "$work/data" 30
state=$work/state.json
"$bin" --seed 4 --store "$work/store" --data "$work/data" --state-file "$state" --screenshot "$work/shot.png" \
    >"$work/app.log" 2>&1 &
app_pid=$!

label='(lambda p: next((l["text"] for l in s["ui"]["labels"] if l["path"] == p), None))'
# The centre of a button a click would reach, as "x y".
centre='(lambda p: next((" ".join(str(int((b["window"][0] + b["window"][2]) / 2 if k == 0 else (b["window"][1] + b["window"][3]) / 2)) for k in (0, 1)) for b in s["ui"]["buttons"] if b["path"] == p and b["reachable"]), None))'
play=Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn

wait_for "s.get('gameShown') and s.get('levelState') == 'Lobby'" 60 "the lobby never showed"
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1 || true)
[ -n "$window" ] || fail "no window of the program"
accept_consent_if_asked
wait_for "$label('$play/StartLevelText') == 'Next Level'" 5 "the play button does not read Next Level"
echo "window_lobby: the lobby reads Next Level"
sleep 0.5
take_screenshot lobby.png "${VIEW_SHOTS:-}"

# A drag of the finger (the mouse) across the window's middle.
drag() {
    xdotool mousemove --window "$window" "$1" 500 mousedown 1
    for x in $(seq "$1" "$(( ($2 - $1) / 8 ))" "$2"); do
        xdotool mousemove --window "$window" "$x" 500
        sleep 0.03
    done
    xdotool mousemove --window "$window" "$2" 500 mouseup 1
}
drag 80 460
wait_for "s['ui']['currentPage'] == 'Shop' and s['described']['hubs']['lobby']['scrollEnabled']" 5 "the drag did not turn to the shop"
wait_for "$centre('$play') is None" 3 "the play button is still under the finger on the shop page"
drag 460 80
wait_for "s['ui']['currentPage'] == 'MainMenu' and $centre('$play')" 5 "the drag did not turn back"
echo "window_lobby: dragged to the shop and back"

read -r x y <<<"$(query "$centre('$play')")"
xdotool mousemove --window "$window" "$x" "$y" click 1
wait_for "s.get('levelState') == 'Running' and s['items']" 10 "the play button started no level"

play_by_mouse "s.get('completeLevelsCount', 0) >= 2"
decline_claim
wait_for "$label('Canvas/LevelCompleteView/LevelCompleteText') == 'Level 2 Clear!'" 10 "no Level 2 Clear!"
echo "window_lobby: Level 2 Clear!"
take_screenshot level-complete.png "${VIEW_SHOTS:-}"

read -r x y <<<"$(query "$centre('Canvas/LevelCompleteView/LobbyBtn')")"
xdotool mousemove --window "$window" "$x" "$y" click 1
wait_for "s.get('levelState') == 'Lobby' and $label('$play/StartLevelText') == 'Next Level'" 5 "the lobby button did not go home"
echo "window_lobby: back in the lobby"

# Level 3, paused once its heap has settled; the pause's home button keeps it for later.
click_ui "$play"
wait_for "s.get('levelState') == 'Running'" 10 "the play button started no level"
wait_settled
click_ui Canvas/Board/PauseBtn
wait_for "'Canvas/PauseView' in s['ui']['shownViews'] and s['timeScale'] == 0" 5 "the pause button opened no pause"
sleep 0.5
take_screenshot pause.png "${VIEW_SHOTS:-}"
click_ui Canvas/PauseView/Panel/LobbyBtn
wait_for "s.get('levelState') == 'Lobby' and $label('$play/StartLevelText') == 'Continue' and s['timeScale'] == 1" 5 \
    "home from the pause did not keep the level for the lobby's Continue"
echo "window_lobby: paused and went home: the lobby reads Continue"

xdotool mousemove --window "$window" 5 5 key ctrl+q
expect_clean_exit Ctrl+Q
saved_record "$work/store" >"$work/record.json" || fail "no saved record"
python3 - "$work/record.json" <<'PY' || fail "the saved record does not hold two levels and the board"
import json, sys
record = json.load(open(sys.argv[1]))
assert record["completeLevelsCount"] == 2, record["completeLevelsCount"]
assert record["itemPairsToGenerate"], "no board kept for Continue"
PY
echo "window_lobby: passed"
