#!/usr/bin/env bash
# A house ad in the real window under Xvfb: a tester asks for an interstitial on the console typed in
# the terminal; it shows over the board (seen on a screenshot), its close button refuses a click while
# the countdown runs, and a click after the countdown closes it.
# Usage: window_house_ad.sh <tidytrio binary> <source dir>
set -euo pipefail

bin=$1
work=$(mktemp -d)
fail() {
    echo "window_house_ad: $*" >&2
    [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
    exit 1
}
# shellcheck source=lib/window.sh
. "$(dirname "$0")/lib/window.sh"
trap 'exec 3>&- 2>/dev/null || true; stop_window_test' EXIT
start_xvfb 231

state=$work/state.json
mkfifo "$work/console"
"$bin" --seed 5 --store "$work/store" --ads deterministic --console --state-file "$state" \
    --screenshot "$work/shot.png" <"$work/console" >"$work/app.log" 2>&1 &
app_pid=$!
exec 3>"$work/console"

for _ in $(seq 120); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
    [ "$(query "s.get('gameShown') and s.get('levelState') == 'Running'" || true)" = "True" ] && break
    sleep 0.5
done
[ "$(query "s.get('gameShown') and s.get('levelState') == 'Running'" || true)" = "True" ] || fail "the board never showed"
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1 || true)
[ -n "$window" ] || fail "no window of the program"

echo "houseAd 0" >&3
for _ in $(seq 40); do
    [ "$(query "(s['adNetwork']['onScreen'] or {}).get('displayed')" || true)" = "True" ] && break
    sleep 0.25
done
[ "$(query "s['adNetwork']['onScreen']['displayed']" || true)" = "True" ] || fail "no ad came on screen"
grep -q "houseAd 0" "$work/app.log" || fail "the console did not take the line"
read -r cx cy <<<"$(query "'%d %d' % (s['adNetwork']['onScreen']['closePoint']['x'], s['adNetwork']['onScreen']['closePoint']['y'])")"
echo "window_house_ad: an interstitial is on screen; its close button is at ($cx, $cy)"

# While the countdown runs the close button refuses the click (the countdown is 5 s; the state file
# is at most a second old).
xdotool mousemove --window "$window" "$cx" "$cy" click 1
sleep 1
[ "$(query "s['adNetwork']['onScreen'] is not None" || true)" = "True" ] || fail "the interstitial closed before its countdown ended"
echo "window_house_ad: a click on close during the countdown did nothing"
take_screenshot ad.png

# The creative's green field and the dark backdrop over the board are on the screenshot.
E2E_LIB="$(dirname "$0")/lib" python3 - "$work/ad.png" <<'PY' || fail "the screenshot does not show the ad"
import os, sys
sys.path.insert(0, os.environ["E2E_LIB"])
from png import read_png

w, h, n, rows = read_png(sys.argv[1])
def pixel(fx, fy):
    x, y = int(fx * w), int(fy * h)
    return tuple(rows[y][x * n + ch] for ch in range(3))
field = pixel(0.19, 0.36)   # inside the creative, clear of its title and shapes
backdrop = pixel(0.02, 0.5)  # beside the creative, over the board
print(f"window_house_ad: creative {field}, backdrop {backdrop}")
green = abs(field[0] - 124) < 30 and abs(field[1] - 207) < 30 and abs(field[2] - 138) < 30
dark = max(backdrop) < 70
sys.exit(0 if green and dark else 1)
PY


for _ in $(seq 40); do
    [ "$(query "s['adNetwork']['onScreen']['countdownLeft'] == 0" || true)" = "True" ] && break
    sleep 0.25
done
[ "$(query "s['adNetwork']['onScreen']['closable']" || true)" = "True" ] || fail "the countdown never ended"
xdotool mousemove --window "$window" "$cx" "$cy" click 1
for _ in $(seq 20); do
    [ "$(query "s['adNetwork']['onScreen'] is None" || true)" = "True" ] && break
    sleep 0.25
done
[ "$(query "s['adNetwork']['onScreen'] is None" || true)" = "True" ] || fail "a click after the countdown did not close the ad"
grep -q "interstitial 'tidytrio-interstitial-android' closed" "$work/app.log" || fail "the log does not tell of the close"
echo "window_house_ad: a click after the countdown closed the ad"

xdotool mousemove --window "$window" 5 5 key ctrl+q
expect_clean_exit Ctrl+Q
echo "window_house_ad: passed"
