#!/usr/bin/env bash
# The extra tray place bought with a rewarded house ad in the real window under Xvfb, by mouse
# clicks only: a click on the extra place button brings the rewarded ad over the board (seen on a
# screenshot); once its countdown has run out a click on its close button closes it, and the seventh
# place opens.
# Usage: window_extra_place_ad.sh <tidytrio binary> <source dir>
set -euo pipefail

bin=$1
src=$2
work=$(mktemp -d)
fail() {
    echo "window_extra_place_ad: $*" >&2
    [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
    exit 1
}
# shellcheck source=lib/window.sh
. "$(dirname "$0")/lib/window.sh"
trap stop_window_test EXIT
start_xvfb 241

# The rewarded ad holds the countdown, but the board and the ad's load take a while first.
slow_timer_data "$src" "$work/data" 30

state=$work/state.json
returning_player "$work/store"
"$bin" --seed 5 --store "$work/store" --data "$work/data" --ads deterministic --state-file "$state" \
    --screenshot "$work/shot.png" >"$work/app.log" 2>&1 &
app_pid=$!
window=""
play_from_lobby

# The board runs and the button has a rewarded ad to offer.
ready="s.get('gameShown') and s.get('levelState') == 'Running' and \
s['described']['hubs']['ads']['AdLoaded']['Rewarded'] and s['tray'][-1]['closed'] and 'window' in s['tray'][-1]"
for _ in $(seq 120); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
    [ "$(query "$ready" || true)" = "True" ] && break
    sleep 0.5
done
[ "$(query "$ready" || true)" = "True" ] || fail "the board never showed with a rewarded ad loaded"

# The extra place button sits over the closed seventh place.
read -r bx by <<<"$(query "'%d %d' % tuple(s['tray'][-1]['window'])")"
echo "window_extra_place_ad: clicking the extra place button at ($bx, $by)"
xdotool mousemove --window "$window" "$bx" "$by" click 1
for _ in $(seq 40); do
    [ "$(query "(s['adNetwork']['onScreen'] or {}).get('displayed')" || true)" = "True" ] && break
    sleep 0.25
done
[ "$(query "s['adNetwork']['onScreen']['displayed']" || true)" = "True" ] || fail "no ad came on screen"
[ "$(query "s['adNetwork']['onScreen']['placement'] == 'AdditionalPlace'" || true)" = "True" ] ||
    fail "the ad on screen is not the extra place's: $(query "s['adNetwork']['onScreen']")"
[ "$(query "s['tray'][-1]['closed']" || true)" = "True" ] || fail "the place opened before the ad was watched"
read -r cx cy <<<"$(query "'%d %d' % (s['adNetwork']['onScreen']['closePoint']['x'], s['adNetwork']['onScreen']['closePoint']['y'])")"
echo "window_extra_place_ad: a rewarded ad is on screen; its close button is at ($cx, $cy)"
take_screenshot ad.png

# The creative's red field and the dark backdrop over the board are on the screenshot.
E2E_LIB="$(dirname "$0")/lib" python3 - "$work/ad.png" <<'PY' || fail "the screenshot does not show the rewarded ad"
import os, sys
sys.path.insert(0, os.environ["E2E_LIB"])
from png import read_png

w, h, n, rows = read_png(sys.argv[1])
def pixel(fx, fy):
    x, y = int(fx * w), int(fy * h)
    return tuple(rows[y][x * n + ch] for ch in range(3))
field = pixel(0.12, 0.5)     # inside the creative, clear of its title and shapes
backdrop = pixel(0.02, 0.5)  # beside the creative, over the board
print(f"window_extra_place_ad: creative {field}, backdrop {backdrop}")
red = abs(field[0] - 255) < 30 and abs(field[1] - 107) < 30 and abs(field[2] - 107) < 30
dark = max(backdrop) < 70
sys.exit(0 if red and dark else 1)
PY

# The reward comes only once the countdown (10 s of real time) has run out; then a click closes it.
for _ in $(seq 80); do
    [ "$(query "s['adNetwork']['onScreen']['countdownLeft'] == 0" || true)" = "True" ] && break
    sleep 0.25
done
[ "$(query "s['adNetwork']['onScreen']['countdownLeft'] == 0" || true)" = "True" ] || fail "the countdown never ended"
xdotool mousemove --window "$window" "$cx" "$cy" click 1
opened="s['adNetwork']['onScreen'] is None and not s['tray'][-1]['closed'] and \
s['described']['level']['additionalPlaceOpened']"
for _ in $(seq 20); do
    [ "$(query "$opened" || true)" = "True" ] && break
    sleep 0.25
done
[ "$(query "$opened" || true)" = "True" ] || fail "closing the watched ad did not open the seventh place"
[ "$(query "s['described']['hubs']['ads']['rewardedWatchedTimes'] == 1" || true)" = "True" ] ||
    fail "the rewarded ad is not counted as watched once"
echo "window_extra_place_ad: the ad closed after its countdown and the seventh place is open"

xdotool mousemove --window "$window" 5 5 key ctrl+q
expect_clean_exit Ctrl+Q
echo "window_extra_place_ad: passed"
