#!/usr/bin/env bash
# The player-name prompt in the real window: a returning player whose record holds the country DE,
# the prompt opened from the testers' console in the terminal, a name typed with real keys (a
# Chinese letter among them, which the UI's fonts cannot draw and the input leaves out), the flag of
# DE beside the input, and a real click on OK; after the quit the saved record holds the name. With
# VIEW_SHOTS=DIR the prompt's picture is also copied there (docs/views/player-name.png).
# WINDOW_SIZE=WxH plays in a window of that size (default 540x960).
# Usage: [VIEW_SHOTS=DIR] [WINDOW_SIZE=WxH] window_player_name.sh <tidytrio binary> <source dir>
set -euo pipefail

bin=$1
work=$(mktemp -d)
fail() {
    echo "window_player_name: $*" >&2
    [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
    [ -f "$work/state.json" ] && python3 -c "import json,sys; s=json.load(open(sys.argv[1])); print(s.get('levelState'), s.get('ui', {}).get('shownViews'), s.get('ui', {}).get('flags'))" "$work/state.json" >&2
    exit 1
}
# shellcheck source=lib/window.sh
. "$(dirname "$0")/lib/window.sh"
trap stop_window_test EXIT
start_xvfb "${XVFB_FIRST_DISPLAY:-231}"

returning_player "$work/store"
# The country a geolocation answer of an earlier launch left in the record.
python3 - "$work/store" <<'PY' || fail "the record could not be given a country"
import json, pathlib, sqlite3, sys
db = sqlite3.connect(next(pathlib.Path(sys.argv[1]).glob("*.sqlite3")))
for key, value in db.execute("select key, value from preferences").fetchall():
    if key == "LocalData":
        record = json.loads(value)
        record["playerCountryCode"] = "DE"
        db.execute("update preferences set value = ? where key = ?", (json.dumps(record), key))
db.commit()
PY

state=$work/state.json
mkfifo "$work/terminal"
"$bin" --seed 4 --console --size "${WINDOW_SIZE:-540x960}" --store "$work/store" --state-file "$state" --screenshot "$work/shot.png" \
    <"$work/terminal" >"$work/app.log" 2>&1 &
app_pid=$!
# The terminal stays open while the game runs.
exec 3>"$work/terminal"

label='(lambda p: next((l["text"] for l in s["ui"]["labels"] if l["path"] == p), None))'
flag='(lambda p: next((f["countryCode"] for f in s["ui"]["flags"] if f["path"] == p), None))'
prompt=Canvas/PlayerNameView

wait_for "s.get('gameShown') and s.get('levelState') == 'Lobby'" 60 "the lobby never showed"
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1 || true)
[ -n "$window" ] || fail "no window of the program"
# The consent view of a new store comes over everything: the start's interstitial closed, it is
# accepted first.
sleep 1.2
close_ad_if_shown
accept_consent_if_asked
sleep 1.2
close_ad_if_shown
echo "playerName" >&3
wait_for "'$prompt' in s['ui']['shownViews']" 5 "the console did not open the prompt"
wait_for "$flag('$prompt/Flag') == 'DE'" 3 "the prompt does not show the flag of DE"
echo "window_player_name: the prompt is open with the flag of DE"

# The input has the keyboard as the prompt opens.
xdotool type --window "$window" --delay 60 "Lena 李Marlow"
wait_for "($label('$prompt/InputField/Text') or '').rstrip('|') == 'Lena Marlow'" 5 \
    "the input does not read 'Lena Marlow'"
echo "window_player_name: typed, the letter the fonts lack left out"
sleep 0.6
take_screenshot player-name.png "${VIEW_SHOTS:-}"

click_ui "$prompt/OkBtn"
wait_for "'$prompt' not in s['ui']['shownViews']" 5 "OK did not close the prompt"
xdotool key --window "$window" ctrl+q
expect_clean_exit "Ctrl+Q"
saved_record "$work/store" | python3 -c '
import json, sys
r = json.load(sys.stdin)
assert r["playerName"] == "Lena Marlow", r["playerName"]
assert r["playerCountryCode"] == "DE", r["playerCountryCode"]' || fail "the saved record does not hold the name"
if grep -q "Lena" "$work/app.log"; then
    fail "the log holds the player's name"
fi
echo "window_player_name: the saved record holds the name"
