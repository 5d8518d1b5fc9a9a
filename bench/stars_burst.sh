#!/usr/bin/env bash
# Frame time of the game window while a burst of stars (2,000 by default, all at once) flies to the
# counter, against frames without one, under Xvfb with Mesa's software OpenGL at 1080x1920. Runs
# stars_burst_frames (bench/stars_burst_frames.cpp) and prints its lines: the frames without stars,
# each burst, and all bursts together.
# Usage: [SIZE=WxH] [STARS=n] [BURSTS=n] [CORES=list] [QUALITY=low|high] [BETWEEN=seconds]
#        [FRAMES=n] [SETTLE=seconds] [COINS=n] bench/stars_burst.sh [stars_burst_frames binary]
#   SIZE     the window size (default 1080x1920)
#   STARS    stars in one burst (default 2000)
#   BURSTS   bursts one after another (default 3)
#   CORES    pins the program to these cores with taskset (e.g. 0,1 for a two-core machine)
#   QUALITY  the drawing quality (default: the program's own choice, low on a software renderer)
#   BETWEEN  game seconds between two stars of a burst (default 0: all at once; the game ships 0.08)
#   FRAMES   frames timed without stars (default 120)
#   SETTLE   game seconds the heap gets to come to rest before the timing (default 8)
#   COINS    above 0: times flights of this many coins to the lobby's counter instead (a chest's claim)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/bench/stars_burst_frames}
# shellcheck source=lib/xvfb.sh
. bench/lib/xvfb.sh
trap stop_xvfb EXIT
start_xvfb 200 299

pin=()
[ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")
extra=()
[ -n "${QUALITY:-}" ] && extra=(--quality "$QUALITY")
[ -n "${COINS:-}" ] && extra+=(--coins "$COINS")
"${pin[@]}" "$bin" --size "${SIZE:-1080x1920}" --stars "${STARS:-2000}" --bursts "${BURSTS:-3}" \
    --between "${BETWEEN:-0}" --frames "${FRAMES:-120}" --settle "${SETTLE:-8}" "${extra[@]}"
