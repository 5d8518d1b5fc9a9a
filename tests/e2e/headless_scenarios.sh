#!/usr/bin/env bash
# Scenario tests of the headless driver, run the way a user would: the built program, script files,
# dumps read back.
set -euo pipefail
bin="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$src/tests/game/data"

run() { "$bin" --headless --seed 1 --data "$data" "$@"; }

# A level played to its end: every group tapped into the tray, then the level completes (1 s after
# the last match) and its view waits for the player; the dump is taken there. Then the view's lobby
# button, a swipe to the shop and back, and the play button: the next level.
{
  echo '{"do": "settle"}'
  for g in 0 1 2; do for c in 1 2 3; do echo "{\"do\": \"tapGroup\", \"group\": $g}"; done
    echo '{"do": "wait", "seconds": 0.5}'; done
  echo '{"do": "wait", "seconds": 2.0}'
  echo "{\"do\": \"dump\", \"file\": \"$work/complete.json\"}"
  echo '{"do": "click", "path": "Canvas/LevelCompleteView/LobbyBtn"}'
  echo '{"do": "swipe", "x": 200, "y": 1000, "toX": 900, "toY": 1000}'
  echo '{"do": "waitReal", "seconds": 0.5}'
  echo "{\"do\": \"dump\", \"file\": \"$work/shop.json\"}"
  echo '{"do": "swipe", "x": 900, "y": 1000, "toX": 200, "toY": 1000}'
  echo '{"do": "waitReal", "seconds": 0.5}'
  echo "{\"do\": \"dump\", \"file\": \"$work/lobby.json\"}"
  echo '{"do": "click", "path": "Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn"}'
  echo '{"do": "quit"}'
} > "$work/play.txt"
run --store "$work/s1" --script "$work/play.txt" --dump "$work/play.json"
python3 - "$work/complete.json" "$work/shop.json" "$work/lobby.json" "$work/play.json" <<'PY'
import json, sys
d, shop, lobby, played = (json.load(open(f)) for f in sys.argv[1:5])
assert d["level"]["state"] == "LevelComplete", d["level"]
view = d["hubs"]["levelCompleteView"]
assert view["isViewActive"] and view["levelCompleteText"] == "Level 1 Clear!", view
buttons = {b["path"]: b for b in d["ui"]["buttons"]}
assert buttons["Canvas/LevelCompleteView/NextLevelBtn"]["reachable"], buttons
assert "Canvas/Shade" in d["ui"]["shownViews"], "the shade covers the board"
assert shop["level"]["state"] == "Lobby", shop["level"]
assert shop["hubs"]["lobby"]["currentPage"] == "Shop", shop["hubs"]["lobby"]
assert shop["hubs"]["lobby"]["stripX"] == 1080 and shop["hubs"]["lobby"]["scrollEnabled"], shop["hubs"]["lobby"]
assert lobby["hubs"]["lobby"]["currentPage"] == "MainMenu" and lobby["hubs"]["lobby"]["stripX"] == 0, lobby["hubs"]
assert lobby["hubs"]["lobby"]["startLevelText"] == "Next Level", lobby["hubs"]["lobby"]
assert played["level"]["state"] == "Running" and played["level"]["levelId"] == 1, played["level"]
assert d["level"]["prevState"] == "Running", d["level"]
assert d["level"]["completeLevelsCount"] == 1, d["level"]
assert d["record"]["completeLevelsCount"] == 1, d["record"]["completeLevelsCount"]
assert d["score"]["player"] == 3, d["score"]
# Still the board that was played: its nine items, every one matched.
states = [i["state"] for i in d["items"]["list"]]
assert states == ["Matched"] * 9, states
PY

# A level left and continued after a relaunch: the tray comes back. The first level is the tutorial's,
# which a relaunch starts afresh: the store holds it complete first, so each launch opens in the lobby
# and its play button starts the level, then continues it.
run --store "$work/s2" --script "$work/play.txt" --dump "$work/first.json"
cat > "$work/leave.txt" <<'S'
{"do": "click", "path": "Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn"}
{"do": "settle"}
{"do": "tapGroup", "group": 1}
{"do": "tapGroup", "group": 1}
{"do": "tapGroup", "group": 0}
{"do": "wait", "seconds": 0.5}
{"do": "background"}
{"do": "relaunch"}
{"do": "click", "path": "Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn"}
{"do": "wait", "seconds": 0.5}
S
run --store "$work/s2" --script "$work/leave.txt" --dump "$work/leave.json"
python3 - "$work/leave.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
assert d["dataLoaded"] is True
assert d["level"]["isLevelContinued"] is True, d["level"]
assert d["level"]["sessionsCount"] == 3
# The rebuild puts the tray back in the order of the saved groups.
tray = [p["group"] for p in d["tray"] if p["item"] >= 0]
assert tray == [0, 1, 1], tray
assert sorted(d["record"]["itemsGroupsIdsAtPlaces"]) == [0, 1, 1]
PY

# The same seed and script give byte-identical dumps.
run --store "$work/s3" --script "$work/play.txt" --dump "$work/first.json"
run --store "$work/s3" --script "$work/leave.txt" --dump "$work/again.json"
cmp "$work/leave.json" "$work/again.json"

# A bad script line stops the run with a message that names the line.
printf '{"do": "settle"}\n{"do": "tapp", "item": 1}\n' > "$work/bad.txt"
if run --store "$work/s4" --script "$work/bad.txt" 2> "$work/bad.err"; then
  echo "a bad script was accepted" >&2; exit 1
fi
grep -q 'bad.txt:2: unknown step "tapp"' "$work/bad.err"
printf '{"do": "wait"}\n' > "$work/bad2.txt"
if run --store "$work/s4" --script "$work/bad2.txt" 2> "$work/bad2.err"; then exit 1; fi
grep -q 'bad2.txt:1: "wait" needs a number "seconds"' "$work/bad2.err"

# The console and the clock through the script.
cat > "$work/console.txt" <<'S'
{"do": "console", "line": "levels 5"}
{"do": "clock", "advance": 3600}
{"do": "quit"}
S
run --store "$work/s5" --script "$work/console.txt" --dump "$work/console.json"
python3 - "$work/console.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
assert d["record"]["completeLevelsCount"] == 5
# The wall clock starts at 2027-01-01 and moves with the run's frames (the loader's, here) and the step.
from datetime import datetime
clock = datetime.fromisoformat(d["time"]["clockUtc"][:26])
moved = (clock - datetime(2027, 1, 1)).total_seconds()
assert abs(moved - (3600 + d["time"]["frame"] / 60)) < 1e-3, d["time"]
assert any("5 levels were finished!" in l["text"] for l in d["log"])
PY
# A damaged progress store never stops the game: it is kept aside whole and a fresh one opens.
mkdir -p "$work/s6"
head -c 8192 /dev/urandom > "$work/s6/preferences.sqlite3"
cp "$work/s6/preferences.sqlite3" "$work/damaged.bytes"
run --store "$work/s6" --seconds 1 --dump "$work/damaged.json"
kept=$(ls "$work/s6"/preferences.sqlite3.damaged-* | grep -v -- '-wal$\|-shm$')
cmp "$kept" "$work/damaged.bytes"
python3 - "$work/damaged.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
assert d["level"]["state"] == "Running", d["level"]
assert any("starts on a fresh store" in l["text"] for l in d["log"]), "the move is not logged"
PY
echo "headless scenarios passed"
