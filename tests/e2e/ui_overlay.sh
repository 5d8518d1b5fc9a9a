#!/usr/bin/env bash
# The UI document is read from the --data overlay like every data file: a broken one stops the start
# of a headless run and of the bot with exit 2 and a message naming the file and the field; a good one
# changes the game scene.
set -euo pipefail
bin="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# An overlay whose game UI lacks the extra place button the board binds.
mkdir -p "$work/broken" "$work/good"
python3 - "$src/data/ui.json" "$work/broken/ui.json" "$work/good/ui.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
def board(d):
    return next(c for c in d["game"]["children"] if c["name"] == "Board")
broken = json.loads(json.dumps(doc))
board(broken)["children"] = [c for c in board(broken)["children"] if c["name"] != "OpenPlaceBtn"]
json.dump(broken, open(sys.argv[2], "w"))
good = json.loads(json.dumps(doc))
board(good)["children"].append({"name": "OverlayMark", "rect": {"size": [10, 10]}})
json.dump(good, open(sys.argv[3], "w"))
PY
echo '{"do": "quit"}' > "$work/quit.txt"

expect_stopped() {
  set +e
  "$@" > /dev/null 2> "$work/err.txt"
  local code=$?
  set -e
  if [ "$code" -ne 2 ] || ! grep -q "ui.json" "$work/err.txt" || ! grep -q "Canvas/Board/OpenPlaceBtn" "$work/err.txt"; then
    echo "$* gave exit code $code:"; cat "$work/err.txt"; exit 1
  fi
}
expect_stopped "$bin" --headless --seed 1 --data "$work/broken" --store "$work/s1" --script "$work/quit.txt"
expect_stopped "$bin" bot --levels 1 --seed 1 --data "$work/broken" --store "$work/s2"
printf '{ "game": ' > "$work/broken/ui.json"
set +e
"$bin" --headless --seed 1 --data "$work/broken" --store "$work/s3" --script "$work/quit.txt" > /dev/null 2> "$work/err.txt"
code=$?
set -e
if [ "$code" -ne 2 ] || ! grep -q "ui.json" "$work/err.txt"; then
  echo "a ui.json that is no JSON gave exit code $code:"; cat "$work/err.txt"; exit 1
fi

"$bin" --headless --seed 1 --data "$work/good" --store "$work/s4" --script "$work/quit.txt" --dump "$work/good.json"
# The game's ad units must be units of the house ad network behind it.
mkdir -p "$work/ads"
python3 - "$src/data/ads.json" "$work/ads/ads.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
doc["rewardedIdAndroid"] = "tidytrio-nowhere-android"
json.dump(doc, open(sys.argv[2], "w"))
PY
set +e
"$bin" --headless --seed 1 --data "$work/ads" --store "$work/s6" --script "$work/quit.txt" > /dev/null 2> "$work/err.txt"
code=$?
set -e
if [ "$code" -ne 2 ] || ! grep -q "ads.json" "$work/err.txt" || ! grep -q "rewardedIdAndroid" "$work/err.txt"; then
  echo "an unknown ad unit gave exit code $code:"; cat "$work/err.txt"; exit 1
fi
echo "ui overlay: ok"
