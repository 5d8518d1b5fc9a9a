#!/usr/bin/env bash
# The consent view in the window on a new player's store (the window's house ads say consent rules
# apply): it shows over the first level, which stands still under it; its privacy link starts
# xdg-open (a fake one first on PATH, which writes the arguments it got) with the privacy address as
# its one argument, unchanged; its accept button closes it, once. Opened again on the same store,
# the game does not ask again. VIEW_SHOTS=docs/views takes the view's picture.
# Usage: window_consent.sh <tidytrio binary> <source dir>
set -euo pipefail

bin=$1
work=$(mktemp -d)
fail() {
    echo "window_consent: $*" >&2
    [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
    exit 1
}
# shellcheck source=lib/window.sh
. "$(dirname "$0")/lib/window.sh"
trap stop_window_test EXIT
start_xvfb 151

mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<'SH'
#!/bin/sh
{ echo "$#"; for a in "$@"; do printf '%s\n' "$a"; done; } >"$TT_OPENED.tmp" && mv "$TT_OPENED.tmp" "$TT_OPENED"
SH
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" TT_OPENED="$work/opened.txt"
address=$(python3 -c "import json, sys; print(json.load(open(sys.argv[1]))['privacyPolicyUrl'])" "$2/data/consent.json")
view=Canvas/GdprView

state=$work/state.json
"$bin" --seed 3 --store "$work/store" --state-file "$state" --screenshot "$work/shot.png" ${SIZE:+--size "$SIZE"} \
    >"$work/app.log" 2>&1 &
app_pid=$!
wait_for "s.get('gameShown') and '$view' in s['ui']['shownViews']" 60 "the consent view never showed on a new store"
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1 || true)
[ -n "$window" ] || fail "no window of the program"
query "s.get('levelState') == 'Running' and 'GdprView' in s['timeHolders'] and s['timeScale'] == 0" >/dev/null ||
    fail "the first level does not stand still under the consent view"
echo "window_consent: the consent view asks over the first level, which stands still"
sleep 0.5
take_screenshot consent.png "${VIEW_SHOTS:-}"

click_ui $view/PrivacyPolicyUrlBtn
for _ in $(seq 50); do
    [ -s "$TT_OPENED" ] && break
    sleep 0.2
done
[ -s "$TT_OPENED" ] || fail "the privacy link started no xdg-open"
printf '1\n%s\n' "$address" | cmp -s - "$TT_OPENED" ||
    fail "xdg-open got $(tr '\n' ' ' <"$TT_OPENED") for the one argument $address"
echo "window_consent: xdg-open got $address as its one argument"
query "'$view' in s['ui']['shownViews']" >/dev/null || fail "the privacy link closed the view"

click_ui $view/AcceptBtn
wait_for "'$view' not in s['ui']['shownViews'] and s['timeScale'] > 0 and s['adNetwork']['consent']['userConsent']" 10 \
    "the accept button did not close the view and free the level"
[ "$(query "s['adNetwork']['consent']['recordings']")" = 1 ] || fail "the consent was recorded more than once"
echo "window_consent: accepted once; the level runs on"
xdotool mousemove --window "$window" 5 5 key ctrl+q
expect_clean_exit Ctrl+Q

# The same store again: the consent is known, nothing asks.
rm -f "$state"
"$bin" --seed 3 --store "$work/store" --state-file "$state" >>"$work/app.log" 2>&1 &
app_pid=$!
wait_for "s.get('gameShown') and s['adNetwork']['initialized']" 60 "the game never showed again"
for _ in $(seq 3); do
    query "'$view' not in s['ui']['shownViews'] and s['adNetwork']['consent']['userConsent']" >/dev/null ||
        fail "the consent view asked again after a relaunch"
    sleep 1
done
[ "$(query "s['adNetwork']['consent']['recordings']")" = 0 ] || fail "the relaunched game recorded the consent again"
echo "window_consent: not asked again after a relaunch"
kill -s TERM "$app_pid"
expect_clean_exit SIGTERM
echo "window_consent: passed"
