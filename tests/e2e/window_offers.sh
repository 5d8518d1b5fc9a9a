#!/usr/bin/env bash
# The three offers in the real window under Xvfb, met as a player meets them, with real mouse clicks
# at the positions the program's state file gives:
# - a tray filled with items that do not match brings the no-free-places offer; a click on its coins
#   button empties the tray and takes the price from the coin counter;
# - a clock that runs out brings the time-is-up offer; its close button fails the level, which takes
#   the last life, so the get-more-lives offer opens; a click on its coins button buys lives and the
#   next level starts.
# Each offer is seen on a screenshot. With OFFER_SHOTS=DIR the screenshots are also copied there (the
# README's pictures are made that way).
# Usage: [OFFER_SHOTS=DIR] window_offers.sh <tidytrio binary> <source dir>
set -euo pipefail

bin=$1
src=$2
work=$(mktemp -d)
fail() {
    echo "window_offers: $*" >&2
    [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
    exit 1
}
# shellcheck source=lib/window.sh
. "$(dirname "$0")/lib/window.sh"
trap stop_window_test EXIT
start_xvfb 251

# Two data overlays: a slow clock, so clicks on a loaded machine never run it out before the tray is
# full; and a clock that runs out at once, with one life at most and coins enough for more lives.
mkdir -p "$work/slow" "$work/short"
python3 - "$src/data" "$work" <<'PY'
import json, sys
data, work = sys.argv[1], sys.argv[2]
def overlay(folder, name, **changes):
    doc = json.load(open(f"{data}/{name}"))
    doc.update(changes)
    json.dump(doc, open(f"{work}/{folder}/{name}", "w"))
overlay("slow", "timer.json", secondsPerItemPair=30.0)
overlay("short", "timer.json", secondsPerItemPair=0.5)
overlay("short", "lives.json", maxLives=1)
overlay("short", "coins.json", coinsAtStart=1000)
PY
read -r price < <(python3 -c "import json; print(json.load(open('$src/data/levels.json'))['coinsAmountToContinueWhenNoPlaces'])")
read -r livesCost livesForPurchase < <(python3 -c "import json; d = json.load(open('$src/data/lives.json')); print(d['livesCost'], d['livesForPurchase'])")

state=$work/state.json
window=""
# Starts the program on a data overlay and the store of a returning player; presses the lobby's
# play button and waits for the running board.
launch() {
    rm -f "$state"
    returning_player "$work/store-$1" "$work/$1"
    "$bin" --seed 4 --data "$work/$1" --store "$work/store-$1" --ads deterministic --state-file "$state" \
        --screenshot "$work/shot.png" >"$work/app.log" 2>&1 &
    app_pid=$!
    window=""
    play_from_lobby
}

hub() {
    echo "s['described']['hubs']['$1']['$2']"
}

# Clicks the button whose path ends with $1 once it takes clicks and nothing covers it.
click_button() {
    click_ui "$1"
    echo "window_offers: clicked $1"
}

# The offer's panel is on the screenshot (white left of its middle, where every offer is bare), and
# the shade darkens the board beside it.
expect_offer_on() {
    E2E_LIB="$(dirname "$0")/lib" python3 - "$work/$1" <<'PY' || fail "the screenshot $1 does not show the offer"
import os, sys
sys.path.insert(0, os.environ["E2E_LIB"])
from png import read_png

w, h, n, rows = read_png(sys.argv[1])
def pixel(fx, fy):
    x, y = int(fx * w), int(fy * h)
    return tuple(rows[y][x * n + ch] for ch in range(3))
panel = pixel(0.15, 0.5)
shade = pixel(0.015, 0.7)
print(f"window_offers: {sys.argv[1]}: panel {panel}, shade {shade}")
sys.exit(0 if min(panel) > 225 and max(shade) < 120 else 1)
PY
}

# --- A full tray and its offer, paid with coins. ---
launch slow
coins=$(query "$(hub coins coins)")
open=$(query "sum(1 for p in s['tray'] if not p['closed'])")
echo "window_offers: $coins coins, $open open places in the tray"
# The next click: a reachable item in the box whose group has fewer than two in the tray, so nothing
# matches; prints "id x y", nothing while none is reachable.
pick='(lambda tray: next((" ".join(map(str, [i["id"], int(i["window"][0]), int(i["window"][1])]))
  for i in sorted(s["items"], key=lambda i: (-tray.count(i["group"]), i["id"]))
  if i["state"] == "None" and i["tappable"] and tray.count(i["group"]) < 2), None))(
  [i["group"] for i in s["items"] if i["state"] == "Placed"])'
for _ in $(seq 40); do
    [ "$(query "sum(1 for p in s['tray'] if p['itemId'] is not None)" || echo 0)" -ge "$open" ] && break
    next=$(query "$pick" || true)
    if [ -z "$next" ]; then
        sleep 0.5
        continue
    fi
    read -r id x y <<<"$next"
    xdotool mousemove --window "$window" "$x" "$y" click 1
    wait_for "next((i for i in s['items'] if i['id'] == $id and i['state'] == 'None'), None) is None" 8 \
        "item $id did not leave the box"
done
wait_for "s['described']['level']['isNoFreePlacesViewActive'] and s['described']['noFreePlacesView']['shown']" 10 \
    "a full tray brought no offer"
echo "window_offers: the tray is full ($open items, no three alike): the no-free-places offer is open"
# The player waits for "No, thanks" to come up before choosing.
wait_for "s['described']['noFreePlacesView']['noThanksBtn']['interactable']" 10 "No, thanks never came up"
[ "$(query "s['described']['noFreePlacesView']['priceText']['text']")" = "$price" ] ||
    fail "the coins button does not show the price $price"
take_screenshot no-free-places.png "${OFFER_SHOTS:-}"
expect_offer_on no-free-places.png

click_button NoFreePlacesView/ContinueForCoinsBtn
wait_for "not s['described']['level']['isNoFreePlacesViewActive'] and all(p['itemId'] is None for p in s['tray'])" 10 \
    "the tray did not empty after paying"
wait_for "$(hub coins coins) == $((coins - price)) and $(hub coins coinsVisible) == $((coins - price))" 10 \
    "the coin counter did not drop by $price"
[ "$(query "s['levelState']")" = "Running" ] || fail "the level did not go on after paying"
[ "$(query "sum(1 for i in s['items'] if i['state'] == 'None')")" -ge "$open" ] ||
    fail "the tray's items did not come back to the box"
echo "window_offers: paid $price coins: the tray is empty, the counter shows $((coins - price)), the level goes on"
xdotool mousemove --window "$window" 5 5 key ctrl+q
expect_clean_exit Ctrl+Q

# --- A clock that runs out, then no life left. ---
launch short
coins=$(query "$(hub coins coins)")
wait_for "$(hub timer isTimeIsUpViewActive) and $(hub timer waitingForContinue)" 20 "the clock ran out without an offer"
[ "$(query "s['timeScale'] == 0 and 'timeIsUp' in s['timeHolders']")" = "True" ] || fail "the board goes on under the time-is-up offer"
echo "window_offers: the clock ran out: the time-is-up offer is open and the board stands still"
sleep 0.5  # the view's opening animation
take_screenshot time-is-up.png "${OFFER_SHOTS:-}"
expect_offer_on time-is-up.png

click_button TimeIsUpView/CloseBtn
wait_for "$(hub lives livesCount) == 0 and not $(hub timer isTimeIsUpViewActive) and s['levelState'] == 'LevelFailed'" 10 \
    "closing the time-is-up offer did not fail the level"
echo "window_offers: closing it failed the level and took the last life"
sleep 0.5
take_screenshot level-failed.png "${OFFER_SHOTS:-}"
click_button LevelFailedView/RestartBtn
wait_for "$(hub lives isGetMoreLivesViewActive)" 10 "a restart with no life left brought no lives offer"
[ "$(query "s['levelState']")" != "Running" ] || fail "a level started without a life"
echo "window_offers: with no life left the restart opens the get-more-lives offer"
sleep 0.5
take_screenshot get-more-lives.png "${OFFER_SHOTS:-}"
expect_offer_on get-more-lives.png

click_button GetMoreLivesView/GetMoreBtnByPurchase
wait_for "$(hub lives livesCount) == $livesForPurchase and $(hub coins coins) == $((coins - livesCost))" 10 \
    "buying lives did not show in the counters"
wait_for "not $(hub lives isGetMoreLivesViewActive) and s['levelState'] == 'LevelFailed'" 10 \
    "buying lives did not close the offer over the failed level"
click_button LevelFailedView/RestartBtn
wait_for "s['levelState'] == 'Running' and $(hub lives livesCount) == $livesForPurchase" 10 \
    "the restart did not start the level with the bought lives"
echo "window_offers: bought $livesForPurchase lives for $livesCost coins: the restart runs the level again"
xdotool mousemove --window "$window" 5 5 key ctrl+q
expect_clean_exit Ctrl+Q
echo "window_offers: passed"
