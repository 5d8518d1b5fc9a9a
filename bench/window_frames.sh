#!/usr/bin/env bash
# Frame time and draw calls of the game window at 1080 x 1920 for boards of 90, 150 and 300 items,
# under Xvfb with Mesa's software OpenGL. Each board is the first level of a levels file written here;
# the program times the frames once the board is up and prints its report line.
# Usage: [WARMUP=seconds] bench/window_frames.sh [tidytrio binary] [frames]
# (WARMUP overrides the wall seconds each board gets before the timing starts.)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/tidytrio}
frames=${2:-300}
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
Xvfb "$display" -screen 0 1200x2000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1

# Each board is timed once its heap has settled: the software renderer draws a few frames a second
# and the physics takes at most three steps a frame, so a big heap takes a while of wall time to fall.
for board in 90:8 150:12 300:45; do
    items=${board%%:*}
    warmup=${WARMUP:-${board##*:}}
    mkdir -p "$work/$items"
    python3 - "$work/$items/levels.json" "$items" <<'PY'
import json, sys
levels = json.load(open("data/levels.json"))
tags = ["CartoonFood1", "Toy", "Hat", "CartoonPack1", "CartoonPack2", "AnimalHead", "Bird", "Knife",
        "CartoonFood2", "Fish", "AdorableAnimals", "Duck", "SpaceShip", "CuteAnimal"]
board = {"itemTags": tags, "chances": [1.0] * len(tags),
         "copiesCountList": [{"copies": 6, "count": int(sys.argv[2]) // 6}]}
levels["startLevels"] = [board]
json.dump(levels, open(sys.argv[1], "w"))
PY
    "$bin" --seed 1 --size 1080x1920 --data "$work/$items" --store "$work/store$items" \
        --frames "$frames" --warmup "$warmup" --report 2>/dev/null | grep '^frames'
done
