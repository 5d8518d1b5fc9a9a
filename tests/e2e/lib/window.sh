# Shared by the window end-to-end tests: a private Xvfb display, the program's state file read back,
# and clean-up. Source it after setting `work` (a temporary folder) and defining `fail`.

xvfb_pid=""
app_pid=""

stop_window_test() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}

# Starts Xvfb on a free display (no lock file and no socket) and exports DISPLAY; XVFB_SCREEN sets
# the screen's size (default 1024x1280). Another program may take the same display between the look
# and the start (tests run side by side): then the server ends at once, or another's holds the lock,
# and the next display is tried.
start_xvfb() {
    local n
    for n in $(seq "${1:-71}" 299); do
        [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] || continue
        Xvfb ":$n" -screen 0 "${XVFB_SCREEN:-1024x1280}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            kill -0 "$xvfb_pid" 2>/dev/null || break
            # The server answering must be ours: when two tests start on the same display at once,
            # the one that lost the lock would otherwise talk to the winner's server and lose it
            # when that test ends.
            if xdpyinfo -display ":$n" >/dev/null 2>&1 && kill -0 "$xvfb_pid" 2>/dev/null &&
                [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb_pid" ]; then
                export DISPLAY=":$n" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
                return 0
            fi
            sleep 0.2
        done
        kill "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    done
    fail "Xvfb did not start on any free display"
}

# Reads the state file with a small Python expression over `s` (the parsed state); prints its value.
query() {
    python3 - "$state" "$1" <<'PY' 2>/dev/null
import json, sys
try:
    s = json.load(open(sys.argv[1]))
except Exception:
    sys.exit(1)
value = eval(sys.argv[2], {"s": s})
if value is None or value is False:
    sys.exit(1)
print(value)
PY
}

# Waits until the program ends; fails unless it ends with 0 within 30 s.
expect_clean_exit() {
    for _ in $(seq 300); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not quit on $1"
    local code=0
    wait "$app_pid" || code=$?
    app_pid=""
    [ "$code" -eq 0 ] || fail "the program ended with $code after $1"
}

# Prints the saved game record of the store folder $1 as JSON (fails when there is none).
saved_record() {
    python3 - "$1" <<'PY'
import json, pathlib, sqlite3, sys
files = list(pathlib.Path(sys.argv[1]).glob("*.sqlite3"))
assert files, "no store file"
rows = sqlite3.connect(files[0]).execute("select * from preferences").fetchall()
print(json.dumps(next(json.loads(v) for k, v in rows if "completeLevelsCount" in v)))
PY
}

# Writes the game's own timer.json from source folder $1 into folder $2 with a countdown of $3 s per
# item pair: the built-in one is set for quick play, and a script that waits on the window takes
# longer over a level. Run the program with --data $2.
slow_timer_data() {
    mkdir -p "$2"
    python3 - "$1/data/timer.json" "$2/timer.json" "$3" <<'PY'
import json, sys
timer = json.load(open(sys.argv[1]))
timer["secondsPerItemPair"] = float(sys.argv[3])
json.dump(timer, open(sys.argv[2], "w"))
PY
}

# Waits up to $2 s for the Python expression $1 over the state file to hold (the program rewrites it
# every second); fails with $3, or when the program has ended.
wait_for() {
    for _ in $(seq $(($2 * 4))); do
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
        query "$1" >/dev/null && return 0
        sleep 0.25
    done
    fail "$3"
}

# Writes into store folder $1 the record of a player who has finished the first level (the
# tutorial's, which has no clock and no extra place): the game then opens in the lobby. The first
# launch's coins and lives come from the data overlay in folder $2 when given.
returning_player() {
    printf '%s\n' '{"do": "console", "line": "levels 1"}' '{"do": "quit"}' >"$work/returning.txt"
    "$bin" --headless --seed 1 --store "$1" ${2:+--data "$2"} --script "$work/returning.txt" \
        >"$work/returning.log" 2>&1 ||
        fail "the store of a returning player could not be written"
}

# A Python expression over the state: "x y", the window centre of the button whose path ends with
# $1, once it takes clicks and a click there reaches it (nothing covers it); else None.
button_centre() {
    echo "next(('%d %d' % ((b['window'][0] + b['window'][2]) / 2, (b['window'][1] + b['window'][3]) / 2) \
for b in s.get('ui', {}).get('buttons', []) if b['path'].endswith('$1') and b['interactable'] and b['reachable']), None)"
}

# Clicks with the mouse the button whose path ends with $1 once it takes clicks, waiting up to $2 s
# (default 10). Needs `window`.
click_ui() {
    local at x y
    at=$(button_centre "$1")
    wait_for "$at" "${2:-10}" "no button $1 to click"
    read -r x y <<<"$(query "$at")"
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

# When the ad network says consent rules apply and none is recorded (the window's house ads on a new
# store), the consent view comes up once the loader has gone: waits for it and accepts it, as a
# player must before anything under it takes a click. Needs `window`.
accept_consent_if_asked() {
    local consent="s['adNetwork']['consent']"
    wait_for "'Canvas/GdprView' in s['ui']['shownViews'] or (s['adNetwork']['initialized'] and \
(not $consent['dialogApplies'] or $consent['userConsent']))" 30 "the consent view never showed"
    query "'Canvas/GdprView' in s['ui']['shownViews']" >/dev/null || return 0
    click_ui Canvas/GdprView/AcceptBtn
    wait_for "'Canvas/GdprView' not in s['ui']['shownViews']" 10 "the consent view did not close"
}

# Waits for the lobby and the program's window (sets `window`), accepts the consent view when it
# asks, then clicks the play button and waits for the level to run and its heap to settle.
play_from_lobby() {
    wait_for "s.get('gameShown') and s.get('levelState') == 'Lobby'" 60 "the lobby never showed"
    [ -n "${window:-}" ] || window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1 || true)
    [ -n "$window" ] || fail "no window of the program"
    accept_consent_if_asked
    click_ui Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn
    wait_for "s.get('levelState') == 'Running'" 10 "the play button started no level"
    wait_settled
}

# Waits until the heap has settled: the items a tap reaches stand still over two state writes.
wait_settled() {
    local now previous=""
    for _ in $(seq 60); do
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
        now=$(query "' '.join(f\"{i['id']}:{int(i['window'][0])}:{int(i['window'][1])}\" for i in s.get('items', []) if i['tappable'])" || true)
        [ -n "$now" ] && [ "$now" = "$previous" ] && return 0
        previous=$now
        sleep 1
    done
    fail "the heap never settled"
}

# Plays the running board by mouse until `until` (a Python condition on the state `s`) holds: each
# click takes a reachable item of the group the player's side of the tray holds most (the opponent's
# items do not count), then waits until it has left the box. Needs `window`.
play_by_mouse() {
    local until=$1 next id x y
    local pick='(lambda tray, box: (lambda i: " ".join(map(str, [i["id"], int(i["window"][0]), int(i["window"][1])])))(
  min(box, key=lambda i: (-tray.count(i["group"]), i["id"]))) if box else None)(
  [i["group"] for i in s["items"] if i["state"] == "Placed" and not i.get("usedByOpponent")],
  [i for i in s["items"] if i["state"] == "None" and i["tappable"]])'
    for _ in $(seq 80); do
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
        query "$until" >/dev/null && return 0
        next=$(query "$pick" || true)
        if [ -n "$next" ]; then
            read -r id x y <<<"$next"
            xdotool mousemove --window "$window" "$x" "$y" click 1
            for _ in $(seq 30); do
                query "next((i for i in s['items'] if i['id'] == $id and i['state'] == 'None'), None) is None" \
                    >/dev/null && break
                sleep 0.2
            done
        else
            sleep 0.5
        fi
    done
}

# After a cleared level: declines the stars claim if it opens (its button takes clicks once its label
# has faded in), then waits for the level complete view and closes the interstitial that the claim
# may bring. Needs `window`.
decline_claim() {
    local at x y
    at=$(button_centre Canvas/ClaimStarsRoulette/ClaimBtn)
    for _ in $(seq 60); do
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
        if query "'Canvas/LevelCompleteView' in s['ui']['shownViews']" >/dev/null; then
            # The state file is rewritten every second: a second later it shows the ad if one came.
            sleep 1.2
            close_ad_if_shown
            return 0
        fi
        if query "$at" >/dev/null; then
            read -r x y <<<"$(query "$at")"
            xdotool mousemove --window "$window" "$x" "$y" click 1
        fi
        sleep 0.25
    done
    fail "no level complete view after the level was cleared"
}

# When a house ad is on screen: waits for its countdown to run out and clicks its close button, as a
# player does before anything under it takes a click. Needs `window`.
close_ad_if_shown() {
    local shown="(s['adNetwork']['onScreen'] or {}).get('displayed')" x y
    query "$shown" >/dev/null || return 0
    wait_for "s['adNetwork']['onScreen'] is None or s['adNetwork']['onScreen']['countdownLeft'] == 0" 30 \
        "the ad's countdown never ended"
    query "$shown" >/dev/null || return 0
    read -r x y <<<"$(query "'%d %d' % (s['adNetwork']['onScreen']['closePoint']['x'], s['adNetwork']['onScreen']['closePoint']['y'])")"
    xdotool mousemove --window "$window" "$x" "$y" click 1
    wait_for "s['adNetwork']['onScreen'] is None" 10 "the ad did not close"
}

# F12 writes a screenshot to the program's --screenshot file ($work/shot.png); waits for it and keeps
# it as $work/$1, and also in folder $2 when given (the README's pictures are made that way). Needs
# `window`.
take_screenshot() {
    rm -f "$work/shot.png"
    xdotool mousemove --window "$window" 5 5 key F12
    for _ in $(seq 100); do
        [ -s "$work/shot.png" ] && break
        sleep 0.1
    done
    [ -s "$work/shot.png" ] || fail "no screenshot after F12"
    sleep 0.3
    mv "$work/shot.png" "$work/$1"
    if [ -n "${2:-}" ]; then
        mkdir -p "$2"
        cp "$work/$1" "$2/$1"
    fi
}
