#!/usr/bin/env bash
# Frame time and draw calls of the game window for boards of 90, 150 and 300 items once their heaps
# have settled, and for the 150-item heap while it falls, under Xvfb with Mesa's software OpenGL.
# Each board is the first level of a levels file written here; the program times the frames once the
# board is up and prints its report line.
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
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

display=""
for n in $(seq 120 199); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=":$n"
        break
    fi
done
Xvfb "$display" -screen 0 2000x2000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1

pin=()
[ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")
extra=()
[ -n "${QUALITY:-}" ] && extra=(--quality "$QUALITY")

write_levels() {
    python3 - "$1" "$2" <<'PY'
import json, sys
levels = json.load(open("data/levels.json"))
tags = ["CartoonFood1", "Toy", "Hat", "CartoonPack1", "CartoonPack2", "AnimalHead", "Bird", "Knife",
        "CartoonFood2", "Fish", "AdorableAnimals", "Duck", "SpaceShip", "CuteAnimal"]
board = {"itemTags": tags, "chances": [1.0] * len(tags),
         "copiesCountList": [{"copies": 6, "count": int(sys.argv[2]) // 6}]}
levels["startLevels"] = [board]
json.dump(levels, open(sys.argv[1], "w"))
PY
}

# One case: items, seconds of warm-up once the board is up, frames to time, a label.
run_case() {
    local items=$1 warmup=$2 count=$3 label=$4
    mkdir -p "$work/$items"
    [ -f "$work/$items/levels.json" ] || write_levels "$work/$items/levels.json" "$items"
    for _ in $(seq "$repeat"); do
        rm -rf "$work/store$items"
        local line
        line=$("${pin[@]}" "$bin" --seed 1 --size "$size" --data "$work/$items" --store "$work/store$items" \
            --frames "$count" --warmup "$warmup" --report "${extra[@]}" 2>/dev/null | grep '^frames' || true)
        echo "$label: ${line:-no report}"
    done
}

# A settled board is timed once its heap has come to rest; the falling heap is timed from the
# moment the board is up, over the frames its fall takes.
for board in 90:8 150:12 300:45; do
    items=${board%%:*}
    run_case "$items" "${WARMUP:-${board##*:}}" "$frames" "settled $items"
done
run_case 150 0 "${FALL_FRAMES:-30}" "falling 150"
