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
# the screen's size (default 1024x1280).
start_xvfb() {
    local display="" n
    for n in $(seq "${1:-71}" 299); do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
            display=":$n"
            break
        fi
    done
    [ -n "$display" ] || fail "no free X display"
    Xvfb "$display" -screen 0 "${XVFB_SCREEN:-1024x1280}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        xdpyinfo -display "$display" >/dev/null 2>&1 && break
        sleep 0.2
    done
    xdpyinfo -display "$display" >/dev/null 2>&1 || fail "Xvfb did not start on $display"
    export DISPLAY=$display SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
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
# tutorial's, which has no clock and no extra place): the game then opens in the lobby.
returning_player() {
    printf '%s\n' '{"do": "console", "line": "levels 1"}' '{"do": "quit"}' >"$work/returning.txt"
    "$bin" --headless --seed 1 --store "$1" --script "$work/returning.txt" >"$work/returning.log" 2>&1 ||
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

# Waits for the lobby and the program's window (sets `window`), then clicks the play button and
# waits for the level to run.
play_from_lobby() {
    wait_for "s.get('gameShown') and s.get('levelState') == 'Lobby'" 60 "the lobby never showed"
    [ -n "${window:-}" ] || window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1 || true)
    [ -n "$window" ] || fail "no window of the program"
    click_ui Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn
    wait_for "s.get('levelState') == 'Running'" 10 "the play button started no level"
}
