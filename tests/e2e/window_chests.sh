#!/usr/bin/env bash
# The stars chest in the real window under Xvfb, clicked from outside with real mouse clicks at the
# positions the program's state file gives, on the store of a player who has finished the first level,
# with the stars chest set to fill at 2 stars (a data overlay):
# - level 2 played by mouse and its stars claimed: the complete view's lobby button carries the green
#   point of a full chest; in the lobby the stars fly into the chest's view, which then reads
#   "Collect";
# - the chest clicked opens the full-screen reward view; "Open" pays at once (the real coins rise by
#   the chest's coins), the chest bursts and the claim button shows; "Claim" closes the view and the
#   coins fly to the counter, whose label then reads the new balance.
# Screenshots: the lobby with the full chest, the reward view opened; with CHEST_SHOTS=DIR they are
# also copied there (the README's pictures).
# Usage: [CHEST_SHOTS=DIR] window_chests.sh <tidytrio binary> <source dir>
set -euo pipefail

bin=$1
src=$2
work=$(mktemp -d)
fail() {
    echo "window_chests: $*" >&2
    [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
    [ -f "$work/state.json" ] && python3 -c "import json,sys; s=json.load(open(sys.argv[1])); h=s.get('described', {}).get('hubs', {}); print(s.get('levelState'), s.get('ui', {}).get('shownViews'), h.get('chests'), h.get('rewardView'), h.get('coins'))" "$work/state.json" >&2
    exit 1
}
# shellcheck source=lib/window.sh
. "$(dirname "$0")/lib/window.sh"
trap stop_window_test EXIT
start_xvfb "${XVFB_FIRST_DISPLAY:-231}"

slow_timer_data "$src" "$work/data" 30
python3 - "$src/data/progression.json" "$work/data/progression.json" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
for row in data["chests"]["chestSettingsList"]:
    if row["chest"] == "Stars":
        row.update(maxProgress=2, coinsReward=100, livesReward=0, hintsReward=1)
json.dump(data, open(sys.argv[2], "w"))
PY
returning_player "$work/store" "$work/data"

state=$work/state.json
window=""
"$bin" --seed 4 --store "$work/store" --data "$work/data" --ads deterministic --state-file "$state" \
    --screenshot "$work/shot.png" >"$work/app.log" 2>&1 &
app_pid=$!
play_from_lobby

label='(lambda p: next((l["text"] for l in s["ui"]["labels"] if l["path"] == p), None))'
chests="s['described']['hubs']['chests']"
stars_chest="next((c for c in ${chests}['chestsDatas'] if c['chest'] == 'Stars'), {'progress': 0, 'visualProgress': 0})"
coins="s['described']['hubs']['coins']"
view=Canvas/Lobby/Pages/Content/MainMenu/Chests/StarsChest

play_by_mouse "s.get('completeLevelsCount', 0) >= 2"
decline_claim
wait_for "${stars_chest}['progress'] >= 2 and ${stars_chest}['visualProgress'] == 0" 5 \
    "the claimed stars did not fill the stars chest"
progress=$(query "${stars_chest}['progress']")
echo "window_chests: level 2 cleared; the stars chest holds $progress stars"

click_ui Canvas/LevelCompleteView/LobbyBtn
wait_for "s.get('levelState') == 'Lobby'" 5 "the lobby button did not go home"
wait_for "${stars_chest}['visualProgress'] == $progress and $label('$view/Collect/Text') == 'Collect' and $(button_centre "$view")" 10 \
    "the stars did not fly into the chest's view"
echo "window_chests: the stars flew in; the chest shows Collect"
sleep 0.5
take_screenshot lobby-chest-full.png "${CHEST_SHOTS:-}"

before=$(query "${coins}['coins']")
click_ui "$view"
wait_for "s['described']['hubs']['rewardView']['shown'] and $(button_centre Canvas/RewardView/OpenBtnView/OpenBtn)" 5 \
    "the chest's view opened no reward view"
click_ui Canvas/RewardView/OpenBtnView/OpenBtn
wait_for "${coins}['coins'] == $before + 100 and s['described']['hubs']['rewardView']['exploded']" 5 \
    "the opening did not pay 100 coins and burst"
echo "window_chests: opened: the coins are $((before + 100))"
wait_for "$(button_centre Canvas/RewardView/ClaimBtnView/ClaimBtn)" 5 "no claim button"
take_screenshot reward-view.png "${CHEST_SHOTS:-}"
click_ui Canvas/RewardView/ClaimBtnView/ClaimBtn
wait_for "not s['described']['hubs']['rewardView']['shown']" 5 "the claim did not close the view"
wait_for "${coins}['coinsVisible'] == $before + 100 and $label('Canvas/Lobby/TopMenu/Coins/CoinsCountText') == '$((before + 100))'" 10 \
    "the coins did not fly to the counter"
echo "window_chests: claimed: the counter reads $((before + 100))"

xdotool mousemove --window "$window" 5 5 key ctrl+q
expect_clean_exit Ctrl+Q
saved_record "$work/store" >"$work/record.json" || fail "no saved record"
python3 - "$work/record.json" "$((before + 100))" "$((progress - 2))" <<'PY' || fail "the saved record does not hold the reward once"
import json, sys
record = json.load(open(sys.argv[1]))
assert record["coins"] == int(sys.argv[2]), record["coins"]
stars = [c["progress"] for c in record["chests"] if c["chest"] == 1]
assert stars == [int(sys.argv[3])], stars
PY
echo "window_chests: passed"
