#!/usr/bin/env bash
# Stars and hints in the real window under Xvfb, clicked from outside with real mouse clicks at the
# positions the program's state file gives, on the store of a player who has finished two levels
# (level 3 has the stars multiplier and the hint button):
# - two matches made one soon after the other raise the multiplier: its gauge reads "2X", then "3X",
#   and the counter gathers the stars they give (1, then 2);
# - a click on the hint button, once it takes clicks, sends a group's three items to the tray,
#   where they match, and takes one of the three hints a player is given at the first launch;
# - the level played to its end opens the stars claim: its roulette's arrow swings and the
#   "Claim x{n}" label follows the multiplier it points at; declined, the stars are claimed and the
#   level complete view reads "Level 3 Clear!"; before that its multiply button's ad, closed before
#   its countdown ends, sets the arrow swinging again at once.
# Screenshots: the counter and the gauge mid-level, and the roulette; with STARS_SHOTS=DIR they are
# also copied there (the README's pictures).
# Usage: [STARS_SHOTS=DIR] window_stars_hints.sh <tidytrio binary> <source dir>
set -euo pipefail

bin=$1
src=$2
work=$(mktemp -d)
fail() {
    echo "window_stars_hints: $*" >&2
    [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
    [ -f "$work/state.json" ] && python3 -c "import json,sys; s=json.load(open(sys.argv[1])); h=s.get('described', {}).get('hubs', {}); print(s.get('levelState'), s.get('ui', {}).get('shownViews'), {k: v for k, v in h.get('stars', {}).items() if k not in ('flyingStars',)}, h.get('hints'), [(i['id'], i['group'], i['state'], i['tappable']) for i in s.get('items', []) if i['state'] != 'Matched'])" "$work/state.json" >&2
    exit 1
}
# shellcheck source=lib/window.sh
. "$(dirname "$0")/lib/window.sh"
trap stop_window_test EXIT
start_xvfb "${XVFB_FIRST_DISPLAY:-261}"

# Clicks through the window take longer over a level than the built-in clock gives.
slow_timer_data "$src" "$work/data" 30
read -r firstWithHints hintsAtStart < <(python3 -c "import json; d = json.load(open('$src/data/hints.json')); print(d['firstLevelWithHints'], d['hintsAmountAtGameStart'])")
read -r firstWithMultiplier < <(python3 -c "import json; print(json.load(open('$src/data/stars.json'))['starsMultiplier']['firstLevelWithStarsMultiplier'])")
level=$((firstWithHints > firstWithMultiplier ? firstWithHints : firstWithMultiplier))

# The first launch (the tutorial's level, where the hints are given) and the levels before $level
# finished, by the headless driver on the same store: the window opens in the lobby.
printf '%s\n' "{\"do\": \"console\", \"line\": \"levels $((level - 1))\"}" '{"do": "quit"}' >"$work/setup.txt"
"$bin" --headless --seed 1 --store "$work/store" --data "$work/data" --script "$work/setup.txt" \
    >"$work/setup.log" 2>&1 || fail "the store of a returning player could not be written"

state=$work/state.json
window=""
"$bin" --seed 4 --store "$work/store" --data "$work/data" --ads deterministic --state-file "$state" \
    --screenshot "$work/shot.png" >"$work/app.log" 2>&1 &
app_pid=$!
play_from_lobby

label='(lambda p: next((l["text"] for l in s["ui"]["labels"] if l["path"] == p), None))'
stars="s['described']['hubs']['stars']"
hints="s['described']['hubs']['hints']"
# Matched items leave the board's list a moment after their match: the items hub counts them.
matched="s['described']['items']['matchedItemsCount']"

wait_for "'Canvas/Stars' in s['ui']['shownViews'] and 'Canvas/StarsMultiplier' in s['ui']['shownViews'] \
and $label('Canvas/Stars/LevelText') == 'Level $level' and $label('Canvas/StarsMultiplier/MultiplierText') == '1X'" 5 \
    "level $level does not show the stars counter and a 1X gauge"
[ "$(query "${hints}['hintsCount']")" = "$hintsAtStart" ] || fail "the player does not hold $hintsAtStart hints"
echo "window_stars_hints: level $level shows the stars counter, a 1X gauge and $hintsAtStart hints"

# The next item to click, as "id x y": the group with most items in the tray, else the group with
# most items a click reaches, so each group is finished before the next one is started.
pick='(lambda tray, box: (lambda i: " ".join(map(str, [i["id"], int(i["window"][0]), int(i["window"][1])])))(
  min(box, key=lambda i: (-tray.count(i["group"]), -sum(1 for j in box if j["group"] == i["group"]), i["id"])))
  if box else None)(
  [i["group"] for i in s["items"] if i["state"] == "Placed"],
  [i for i in s["items"] if i["state"] == "None" and i["tappable"]])'

# One click on the picked item; waits until it has left the box.
click_next() {
    local next id x y
    next=$(query "$pick" || true)
    if [ -z "$next" ]; then
        sleep 0.5
        return 0
    fi
    read -r id x y <<<"$next"
    xdotool mousemove --window "$window" "$x" "$y" click 1
    for _ in $(seq 30); do
        query "next((i for i in s['items'] if i['id'] == $id and i['state'] == 'None'), None) is None" \
            >/dev/null && return 0
        sleep 0.2
    done
}

# Clicks until the matched items reach $1.
click_until_matched() {
    for _ in $(seq 40); do
        [ "$(query "$matched" || echo 0)" -ge "$1" ] && return 0
        click_next
    done
    fail "no $1 matched items after the clicks"
}

# Three items of one group that a click reaches now, as "x y" three times: clicked a third of a
# second apart, they match at once (the state file is rewritten only every second). Without such a
# group, the clicks go one by one until three more items have matched.
triple='(lambda box: next((" ".join("%d %d" % (int(i["window"][0]), int(i["window"][1])) for i in g[:3])
  for g in sorted(([i for i in box if i["group"] == k] for k in {i["group"] for i in box}), key=len, reverse=True)
  if len(g) >= 3), None))([i for i in s["items"] if i["state"] == "None" and i["tappable"]])'
quick_match() {
    local goal points
    goal=$(($(query "$matched") + 3))
    points=$(query "$triple" || true)
    if [ -n "$points" ] && [ "$(query "sum(1 for i in s['items'] if i['state'] == 'Placed')")" = 0 ]; then
        # shellcheck disable=SC2086 # six numbers, split on purpose
        set -- $points
        while [ $# -ge 2 ]; do
            xdotool mousemove --window "$window" "$1" "$2" click 1
            shift 2
            sleep 0.35
        done
        for _ in $(seq 20); do
            [ "$(query "$matched")" -ge "$goal" ] && return 0
            sleep 0.25
        done
    fi
    click_until_matched "$goal"
}

# --- Two matches one soon after the other: the gauge reads 2X, then 3X. ---
quick_match
wait_for "$label('Canvas/StarsMultiplier/MultiplierText') == '2X' and ${stars}['starsCount'] == 1" 5 \
    "the first match did not raise the gauge to 2X with one star"
echo "window_stars_hints: the first match: 2X, one star"
quick_match
wait_for "$label('Canvas/StarsMultiplier/MultiplierText') == '3X' and ${stars}['starsCount'] == 3" 5 \
    "a second match soon after did not raise the gauge to 3X with two more stars"
wait_for "$label('Canvas/Stars/StarsText') == '3'" 5 "the counter never showed the 3 stars that flew to it"
echo "window_stars_hints: the second match soon after: 3X, the counter shows 3 stars"
take_screenshot stars-gauge.png "${STARS_SHOTS:-}"

# --- The hint: a real click on its button finishes a group in the tray. ---
# With the tray empty the hint takes a whole group from the box. The items in the box before the
# click, as {id: group}, and the matches so far.
wait_for "not any(i['state'] == 'Placed' for i in s['items'])" 5 "the tray did not empty after the matches"
box=$(query "{i['id']: i['group'] for i in s['items'] if i['state'] == 'None'}")
before=$(query "$matched")
click_ui Canvas/Board/HintBtn/Hint 15
wait_for "${hints}['hintsCount'] == $((hintsAtStart - 1)) and ${hints}['hintsUsedAtLevel'] == 1" 5 \
    "the hint button's click took no hint"
# Three items of one group left the box and matched (nothing else was clicked meanwhile).
gone="[(k, g) for k, g in $box.items() if k not in {i['id'] for i in s['items'] if i['state'] in ('None', 'Placed')}]"
wait_for "$matched == $before + 3 and len($gone) == 3 and len({g for _, g in $gone}) == 1" 8 \
    "the hint did not match a group's three items"
group=$(query "${gone}[0][1]")
wait_for "$label('Canvas/Board/HintBtn/Hint/NonZeroHints/CountText') == '$((hintsAtStart - 1))'" 5 \
    "the hint button does not show $((hintsAtStart - 1)) hints left"
echo "window_stars_hints: the hint matched the three items of group $group; $((hintsAtStart - 1)) hints left"

# --- The level's end: the roulette, its label following the arrow, declined. ---
total=$(query "len(s['items'])")
for _ in $(seq 120); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
    query "s['levelState'] == 'LevelComplete'" >/dev/null && break
    click_next
done
wait_for "'Canvas/ClaimStarsRoulette' in s['ui']['shownViews'] and ${stars}['claimStarsRouletteView']['open']" 10 \
    "the cleared level ($total items) opened no stars claim"
gathered=$(query "${stars}['starsCount']")
[ "$(query "$label('Canvas/ClaimStarsRoulette/Count/StarsCountText')")" = "$gathered" ] ||
    fail "the roulette does not show the $gathered stars gathered"
# The arrow swings: over a few state writes its angle changes and the label names the multiplier it
# points at at that moment.
seen=""
for _ in $(seq 8); do
    sample=$(query "'%s|%s|%.1f' % ($label('Canvas/ClaimStarsRoulette/MultiplyBtn/MultiplyBtnText'), \
${stars}['claimStarsRouletteView']['multiplier'], ${stars}['claimStarsRouletteView']['arrowAngle'])") ||
        fail "the roulette closed before it was declined"
    IFS='|' read -r text multiplier angle <<<"$sample"
    [ "$text" = "Claim x$multiplier" ] || fail "the label reads '$text' while the arrow points at x$multiplier"
    seen="$seen $multiplier:$angle"
    sleep 1
done
python3 - "$seen" <<'PY' || fail "the roulette's arrow did not swing over its multipliers:$seen"
import sys
samples = [s.split(":") for s in sys.argv[1].split()]
assert len({a for _, a in samples}) >= 4 and len({m for m, _ in samples}) >= 2, samples
PY
echo "window_stars_hints: the roulette shows $gathered stars; the arrow and its label went:$seen"
take_screenshot roulette.png "${STARS_SHOTS:-}"

# --- Its ad closed before the countdown ends: the roulette swings again at the close. ---
click_ui Canvas/ClaimStarsRoulette/MultiplyBtn 5
onScreen="(s['adNetwork']['onScreen'] or {})"
wait_for "${onScreen}.get('displayed') and ${onScreen}.get('countdownLeft', 0) > 3" 5 "the multiply button showed no ad"
read -r x y <<<"$(query "'%d %d' % (${onScreen}['closePoint']['x'], ${onScreen}['closePoint']['y'])")"
xdotool mousemove --window "$window" "$x" "$y" click 1
# The state file is rewritten every second: from the second write after the ad left on, the arrow
# must swing (the wait for a reward that an early close never brings is 2 s).
samples=""
for _ in $(seq 16); do
    samples="$samples $(query "'%s:%s:%s' % (s['time'], s['adNetwork']['onScreen'] is None, ${stars}['claimStarsRouletteView']['swinging'])" || echo x)"
    sleep 0.25
done
python3 - "$samples" <<'PY' || fail "the roulette did not swing again at the ad's early close:$samples"
import sys
samples = [s.split(":") for s in sys.argv[1].split() if s != "x"]
gone = [(float(t), w == "True") for t, off, w in samples if off == "True"]
assert gone, "the ad never closed"
first = gone[0][0]
assert all(w for t, w in gone if t >= first + 0.9), gone
PY
echo "window_stars_hints: the ad closed early; the roulette swings again"
take_screenshot roulette-after-early-close.png

decline_claim
wait_for "$label('Canvas/LevelCompleteView/LevelCompleteText') == 'Level $level Clear!'" 10 "no Level $level Clear!"
[ "$(query "${stars}['starsToClaim']")" = "$gathered" ] || fail "declining did not claim the $gathered stars"
echo "window_stars_hints: declined: $gathered stars claimed, Level $level Clear!"

xdotool mousemove --window "$window" 5 5 key ctrl+q
expect_clean_exit Ctrl+Q
echo "window_stars_hints: passed"
