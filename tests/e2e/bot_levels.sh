#!/usr/bin/env bash
# The bot command run the way a studio would: the built program plays the small test levels, its
# JSON lines and table are read back.
set -euo pipefail
bin="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$src/tests/game/data"

# Three levels into a file: one line each, the table alone on stdout, a line per level on stderr.
"$bin" bot --levels 3 --seed 1 --data "$data" --out "$work/lines.json" > "$work/table.txt" 2> "$work/progress.txt"
python3 - "$work/lines.json" "$work/table.txt" "$work/progress.txt" <<'PY'
import json, sys
lines = open(sys.argv[1]).read().splitlines()
assert len(lines) == 3, lines
keys = ["levelId", "levelLoopId", "startedBy", "outcome", "items", "taps", "matches", "hintsUsed", "seconds",
        "timerSecondsAtStart", "timeLeft", "coins", "coinsSpent", "lives", "livesLost", "livesWaitSeconds", "stars",
        "offers", "offersTaken", "prompts", "completeLevelsCount"]
for n, text in enumerate(lines):
    level = json.loads(text)
    assert list(level.keys()) == keys, level.keys()
    assert level["outcome"] == "LevelComplete", level
    assert level["levelId"] == n and level["levelLoopId"] == 0, level
    assert level["items"] == [9, 12, 18][n], level
    assert level["matches"] * 3 == level["items"], level
    assert level["taps"] >= level["items"], level
    assert level["completeLevelsCount"] == n + 1, level
    if n == 0:
        # A new player's first level is the tutorial's: it starts by itself, with no countdown and no
        # stars to claim.
        assert level["startedBy"] == "tutorial", level
        assert level["timeLeft"] is None and level["timerSecondsAtStart"] == 0, level
        assert level["offers"] == [] and level["offersTaken"] == [] and level["stars"] == 0, level
    else:
        assert level["startedBy"] == "nextLevel", level
        assert 0 <= level["timeLeft"] <= level["timerSecondsAtStart"], level
        # The stars' claim after the level, multiplied by greedy for an ad on the roulette's x5.
        assert level["offers"] == ["ClaimStars"], level
        assert level["offersTaken"] == [{"offer": "ClaimStars", "choice": "ad"}], level
        assert level["stars"] > 0 and level["stars"] % 5 == 0, level
    assert level["coins"] >= 0 and level["lives"] >= 0 and level["livesWaitSeconds"] == 0, level
    assert level["coinsSpent"] == 0 and level["livesLost"] == 0 and level["hintsUsed"] == 0, level
    assert 0 < level["seconds"] < 120, level
table = open(sys.argv[2]).read().splitlines()
header = ["levels", "completed", "failed", "stuck", "timeout", "not started", "mean taps", "mean seconds",
          "least time left", "lives wait s", "ads watched", "offers met", "offers taken", "coins spent", "lives lost",
          "stars", "hints used"]
assert len(table) == 2 and [h.strip() for h in table[0].split("  ") if h.strip()] == header, table
figures = table[1].split()
assert len(figures) == len(header) and figures[:6] == ["3", "3", "0", "0", "0", "0"], table
# Two claims multiplied for ads: two offers met, two taken.
assert figures[10:13] == ["2", "2", "2"], table
progress = open(sys.argv[3]).read().splitlines()
assert sum(1 for p in progress if p.startswith("bot: level ")) == 3, progress
PY

# The same seed gives the same lines, byte for byte.
"$bin" bot --levels 3 --seed 1 --data "$data" --out "$work/again.json" > /dev/null 2>&1
cmp "$work/lines.json" "$work/again.json"

# Without --out the lines come first on stdout, then the table.
"$bin" bot --levels 1 --seed 1 --data "$data" --policy random > "$work/stdout.txt" 2> /dev/null
python3 - "$work/stdout.txt" <<'PY'
import json, sys
out = open(sys.argv[1]).read().splitlines()
assert len(out) == 3, out
assert json.loads(out[0])["levelId"] == 0
assert out[1].split()[0] == "levels", out
PY

# A kept store carries the progress over to the next run; without one nothing is kept.
"$bin" bot --levels 1 --seed 1 --data "$data" --store "$work/store" --out "$work/s1.json" > /dev/null 2>&1
"$bin" bot --levels 1 --seed 1 --data "$data" --store "$work/store" --out "$work/s2.json" > /dev/null 2>&1
python3 -c 'import json,sys; l=json.loads(open(sys.argv[1]).read()); assert l["levelId"] == 1, l' "$work/s2.json"
test -f "$work/store/preferences.sqlite3"

# A player the consent rules apply to (the network's configuration says so): the bot accepts the
# consent view at the first level, says so in that level's prompts, and a second run on the store
# is not asked again.
mkdir -p "$work/consent"
cp "$data"/*.json "$work/consent/"
python3 - "$src/data/house_ads.json" "$work/consent/house_ads.json" <<'PY'
import json, sys
ads = json.load(open(sys.argv[1]))
ads["configuration"]["consentDialogApplies"] = True
json.dump(ads, open(sys.argv[2], "w"))
PY
"$bin" bot --levels 2 --seed 1 --data "$work/consent" --store "$work/cstore" --out "$work/c1.json" > /dev/null 2>&1
"$bin" bot --levels 1 --seed 1 --data "$work/consent" --store "$work/cstore" --out "$work/c2.json" > /dev/null 2>&1
python3 - "$work/c1.json" "$work/c2.json" <<'PY'
import json, sys
first = [json.loads(l) for l in open(sys.argv[1])]
again = [json.loads(l) for l in open(sys.argv[2])]
assert first[0]["prompts"] == [{"prompt": "Consent", "answer": "accepted"}], first[0]
assert first[1]["prompts"] == [] and again[0]["prompts"] == [], (first[1], again[0])
assert all(l["outcome"] == "LevelComplete" and l["offers"] in ([], ["ClaimStars"]) for l in first + again), first + again
PY

# Bad arguments: exit code 2 and a message that names the fault.
expect_refused() {
  local fragment="$1"; shift
  set +e
  "$bin" bot "$@" > /dev/null 2> "$work/err.txt"
  local code=$?
  set -e
  if [ "$code" -ne 2 ] || ! grep -q -- "$fragment" "$work/err.txt"; then
    echo "bot $* gave exit code $code:"; cat "$work/err.txt"; exit 1
  fi
}
expect_refused "--levels" --seed 1
expect_refused "--levels" --levels 0
expect_refused "smart" --levels 2 --policy smart
expect_refused "--bogus" --levels 2 --bogus
expect_refused "no/such" --levels 2 --data "$work/no/such"
expect_refused "cannot be written" --levels 1 --data "$data" --out "$work/no/such/lines.json"
echo "bot levels: ok"
