#!/usr/bin/env bash
# The level of window_level.sh played in a landscape window (the game shows in a 3:4 area in the
# middle, with sky beside it), resized mid-level to another shape: the clicks at the state file's
# window positions keep landing on the items, and the level completes.
# Usage: window_wide.sh <tidytrio binary> <source dir>
set -euo pipefail
WINDOW_SIZE=1280x720 RESIZE_TO=600x1100 XVFB_SCREEN=1400x1200 XVFB_FIRST_DISPLAY=211 exec bash "$(dirname "$0")/window_level.sh" "$@"
