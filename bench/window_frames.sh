#!/usr/bin/env bash
# Frame time and draw calls of the game window for boards of 90, 150 and 300 items once their heaps
# have settled, and for the 150-item heap while it falls, under Xvfb with Mesa's software OpenGL.
# Each board is the first level of data written here, on a fresh store: a new player's first level
# is the tutorial's, played with the tutorial's own models, so that data gives the tutorial the
# game's own models (under names of their own) and the board has every item asked for. The program
# times the frames once the board is up and prints its report line. A case that prints no report, or
# reports a board of another size, is named and makes the script end with 1.
# Usage: [SIZE=WxH] [CORES=list] [REPEAT=n] [QUALITY=low|high] [WARMUP=seconds] [FALL_FRAMES=n]
#        bench/window_frames.sh [tidytrio binary] [frames]
#   SIZE     the window size (default 540x960, the game's default window)
#   CORES    runs the game pinned to these cores with taskset (e.g. 0,1 for a two-core machine)
#   REPEAT   runs each case this many times (the machine may be shared: repeat and read the spread)
#   QUALITY  passed on as --quality (default: the program's own choice)
#   WARMUP   overrides the wall seconds each settled board gets before the timing starts
#   FALL_FRAMES  the frames timed while the 150-item heap falls (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/tidytrio}
frames=${2:-300}
size=${SIZE:-540x960}
repeat=${REPEAT:-1}
work=$(mktemp -d)
# shellcheck source=lib/xvfb.sh
. bench/lib/xvfb.sh
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 120 199

pin=()
[ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")
extra=()
[ -n "${QUALITY:-}" ] && extra=(--quality "$QUALITY")

# The data of one board: levels.json whose first level is `items` items in groups of six from every
# theme, and models.json whose tutorial models are the game's own models.
write_data() {
    python3 - "$1" "$2" <<'PY'
import json, sys
folder, items = sys.argv[1], int(sys.argv[2])
levels = json.load(open("data/levels.json"))
tags = ["CartoonFood1", "Toy", "Hat", "CartoonPack1", "CartoonPack2", "AnimalHead", "Bird", "Knife",
        "CartoonFood2", "Fish", "AdorableAnimals", "Duck", "SpaceShip", "CuteAnimal"]
board = {"itemTags": tags, "chances": [1.0] * len(tags),
         "copiesCountList": [{"copies": 6, "count": items // 6}]}
levels["startLevels"] = [board]
json.dump(levels, open(folder + "/levels.json", "w"))
models = json.load(open("data/models.json"))
models["tutorialModels"] = [dict(m, name=m["name"] + "InTheTutorial") for m in models["models"]
                            if not m.get("dontUse")]
json.dump(models, open(folder + "/models.json", "w"))
PY
}

failed=0
# One case: items, seconds of warm-up once the board is up, frames to time, a label.
run_case() {
    local items=$1 warmup=$2 count=$3 label=$4
    mkdir -p "$work/$items"
    [ -f "$work/$items/levels.json" ] || write_data "$work/$items" "$items"
    for _ in $(seq "$repeat"); do
        rm -rf "$work/store$items"
        local line code=0
        # Deterministic ads: their consent view, which holds the game, never asks on the fresh store.
        line=$("${pin[@]}" "$bin" --seed 1 --size "$size" --ads deterministic --data "$work/$items" \
            --store "$work/store$items" --frames "$count" --warmup "$warmup" --report "${extra[@]}" 2>"$work/log$items" | grep '^frames') ||
            code=$?
        echo "$label: ${line:-no report}"
        if [ -z "$line" ]; then
            echo "window_frames: $label printed no report (exit $code); the program's last lines:" >&2
            tail -5 "$work/log$items" >&2
            failed=1
        elif [[ "$line" != *", $items items:"* ]]; then
            echo "window_frames: $label timed another board than one of $items items" >&2
            failed=1
        fi
    done
}

# A settled board is timed once its heap has come to rest; the falling heap is timed from the
# moment the board is up, over the frames its fall takes.
for board in 90:8 150:12 300:45; do
    items=${board%%:*}
    run_case "$items" "${WARMUP:-${board##*:}}" "$frames" "settled $items"
done
run_case 150 0 "${FALL_FRAMES:-30}" "falling 150"
exit "$failed"
