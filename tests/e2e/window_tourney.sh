#!/usr/bin/env bash
# A tourney in the real window, clicked from outside as a player would, on the store of a player
# with three levels done: the lobby's tourney button opens the entry view, its free start runs the
# countdown and the score view, the board is played by clicks to a win, the prize view pays on its
# button. A second launch, with an opponent that plays fast, enters for coins and loses: the lost
# view shows and a life is gone. A third, on a store with one level done, opens the not-ready view.
# With VIEW_SHOTS=DIR the screenshots of the entry, countdown, score, prize, lost and not-ready
# views are also copied there (the README's pictures).
# Usage: [VIEW_SHOTS=DIR] window_tourney.sh <tidytrio binary> <source dir>
set -euo pipefail

bin=$1
work=$(mktemp -d)
fail() {
    echo "window_tourney: $*" >&2
    [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
    [ -f "$work/state.json" ] && python3 -c "import json,sys; s=json.load(open(sys.argv[1])); print(s.get('levelState'), s.get('ui', {}).get('shownViews'), [b['path'] for b in s.get('ui', {}).get('buttons', []) if b['reachable']])" "$work/state.json" >&2
    exit 1
}
# shellcheck source=lib/window.sh
. "$(dirname "$0")/lib/window.sh"
trap stop_window_test EXIT
start_xvfb "${XVFB_FIRST_DISPLAY:-231}"

slot=Canvas/Lobby/Pages/Content/MainMenu/TourneyButtonsSlot
state=$work/state.json

# A store of a player with $2 classic levels done, in folder $1.
levels_done() {
    printf '%s\n' "{\"do\": \"console\", \"line\": \"levels $2\"}" '{"do": "quit"}' >"$work/levels.txt"
    "$bin" --headless --seed 1 --store "$1" --script "$work/levels.txt" >"$work/levels.log" 2>&1 ||
        fail "the store could not be written"
}
# The tourney settings with the opponent's first wait and pace changed.
opponent_data() {
    mkdir -p "$1"
    python3 - "$2/data/tourney.json" "$1/tourney.json" "$3" "$4" <<'PY'
import json, sys
t = json.load(open(sys.argv[1]))
t["aiDelayAtStart"] = float(sys.argv[3])
for row in t["difficulties"]:
    row["opponentPairsInMinute"] = int(sys.argv[4])
json.dump(t, open(sys.argv[2], "w"))
PY
}
launch() {
    rm -f "$state"
    "$bin" --seed 4 --store "$1" --data "$2" --network online --state-file "$state" --screenshot "$work/shot.png" \
        >"$work/app.log" 2>&1 &
    app_pid=$!
    wait_for "s.get('gameShown') and s.get('levelState') == 'Lobby'" 60 "the lobby never showed"
    window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1 || true)
    [ -n "$window" ] || fail "no window of the program"
    # The start's interstitial may come over the consent view: it is closed first.
    sleep 1.2
    close_ad_if_shown
    accept_consent_if_asked
    sleep 1.2
    close_ad_if_shown
}
quit() {
    xdotool mousemove --window "$window" 5 5 key ctrl+q
    expect_clean_exit Ctrl+Q
    app_pid=""
}
shown() { echo "'$1' in s['ui']['shownViews']"; }
tourney='s["described"]["hubs"]["tourney"]'

# Play by clicks: the reachable box item whose group the player's tray holds most of.
play_board() {
    play_by_mouse "s.get('levelState') != 'Running'"
}

# 1. A free tourney, won by clicks.
levels_done "$work/store" 3
opponent_data "$work/data" "$2" 600 4
launch "$work/store" "$work/data"
click_ui "$slot/OpenTourneyBtn"
# The first time, the name prompt: a name typed into its input, then OK.
wait_for "$(shown Canvas/PlayerNameView)" 5 "the tourney button opened no name prompt"
sleep 0.5
xdotool type --delay 80 "Robin"
click_ui Canvas/PlayerNameView/OkBtn
wait_for "$(shown Canvas/TourneyEntryView) and $tourney['playerName'] == 'Robin'" 5 \
    "the prompt's OK opened no entry view or took no name"
sleep 0.5
take_screenshot tourney-entry.png "${VIEW_SHOTS:-}"
echo "window_tourney: the entry view is open"
click_ui Canvas/TourneyEntryView/StartForFreeBtn
wait_for "s.get('levelState') == 'Running' and $(shown Canvas/Board/TourneyScore)" 5 "the free start started no tourney"
take_screenshot tourney-countdown.png "${VIEW_SHOTS:-}"
wait_settled
echo "window_tourney: the tourney runs, its score on screen"
play_board
wait_for "s.get('levelState') == 'Lobby' and $tourney['tourneysCountWon'] == 1" 15 "the tourney was not won"
sleep 1.2
close_ad_if_shown
wait_for "$(shown Canvas/TourneyRewardView)" 5 "no prize view after the win"
take_screenshot tourney-prize.png "${VIEW_SHOTS:-}"
coins=$(query "s['described']['hubs']['coins']['coins']")
click_ui Canvas/TourneyRewardView/GetBtn
wait_for "not $(shown Canvas/TourneyRewardView) and s['described']['hubs']['coins']['coinsVisible'] == $coins" 5 \
    "the prize's coins did not show"
echo "window_tourney: won, the prize of $coins coins collected"
quit

# 2. For coins against a fast opponent: lost, a life gone.
opponent_data "$work/data" "$2" 0 200
launch "$work/store" "$work/data"
lives=$(query "s['described']['hubs']['lives']['livesCount']")
click_ui "$slot/OpenTourneyBtn"
wait_for "$(shown Canvas/TourneyEntryView)" 5 "the tourney button opened no entry view"
click_ui Canvas/TourneyEntryView/StartForCoinsBtn
wait_for "s.get('levelState') == 'Running'" 5 "the coin start started no tourney"
sleep 2
take_screenshot tourney-score.png "${VIEW_SHOTS:-}"
wait_for "s.get('levelState') == 'Lobby' and not $tourney['lastTourneyWon']" 40 "the fast opponent did not win"
sleep 1.2
close_ad_if_shown
wait_for "$(shown Canvas/TourneyFailedView)" 5 "no lost view after the loss"
take_screenshot tourney-lost.png "${VIEW_SHOTS:-}"
wait_for "s['described']['hubs']['lives']['livesCount'] == $lives - 1" 5 "the lost tourney took no life"
click_ui Canvas/TourneyFailedView/OkBtn
wait_for "not $(shown Canvas/TourneyFailedView)" 5 "the lost view did not close"
echo "window_tourney: lost to the fast opponent, a life gone"
quit

grep -q Robin "$work/app.log" && fail "a log line holds the player's name"

# 3. Tourneys not unlocked yet.
levels_done "$work/store2" 1
launch "$work/store2" "$work/data"
click_ui "$slot/TourneyNotReadyBtn"
wait_for "$(shown Canvas/TourneyNotReadyView)" 5 "the not-ready button opened no view"
sleep 0.5
take_screenshot tourney-not-ready.png "${VIEW_SHOTS:-}"
click_ui Canvas/TourneyNotReadyView/OkBtn
wait_for "not $(shown Canvas/TourneyNotReadyView)" 5 "the not-ready view did not close"
quit
echo "window_tourney: passed"
