#!/usr/bin/env bash
# Shows that the layering check catches each kind of wrong include, on a small tree made here, and
# that the real tree passes it.
#   usage: layering_test.sh CHECKER ROOT
set -uo pipefail
checker=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A tree with only allowed includes: each layer on the ones below it, a folder on its own detail/.
make_clean_tree() {
    local t=$1
    rm -rf "$t" && mkdir -p "$t/src"/{engine/physics/detail,engine/core,game/board,app,platform/sdl}
    printf '#include <btBulletDynamicsCommon.h>\n' >"$t/src/engine/physics/detail/World.h"
    printf '#include "engine/physics/detail/World.h"\n#include "detail/World.h"\n' >"$t/src/engine/physics/Body.cpp"
    printf '#include "engine/core/Log.h"\n#include <sqlite3.h>\n#include <curl/curl.h>\n' >"$t/src/engine/core/Store.cpp"
    printf '#include "engine/core/Log.h"\n#include <glm/glm.hpp>\n#include <vector>\n' >"$t/src/game/board/Board.cpp"
    printf '#include "engine/core/Log.h"\n#include <SDL2/SDL.h>\n#include <epoxy/gl.h>\n' >"$t/src/platform/sdl/Window.cpp"
    printf '#include "game/board/Board.h"\n#include "platform/sdl/Window.h"\n#include <SDL2/SDL.h>\n' >"$t/src/app/main.cpp"
}

expect() {
    local name=$1 want_status=$2 want_text=$3 tree=$4 output status
    output=$(bash "$checker" "$tree" 2>&1)
    status=$?
    if [ "$status" -ne "$want_status" ] || ! grep -qF -- "$want_text" <<<"$output"; then
        echo "FAIL $name: exit $status (want $want_status), output:"
        echo "$output"
        failed=$((failed + 1))
    else
        echo "ok   $name"
    fi
}

make_clean_tree "$work/tree"
expect "clean tree passes" 0 "" "$work/tree"

# One wrong include per line: the file that gets it, the include, and what the report must say.
cases=(
    'engine/core/Bad.cpp|#include "game/board/Board.h"|engine includes game/board/Board.h'
    'engine/core/Bad.h|#include "platform/sdl/Window.h"|engine includes platform/sdl/Window.h'
    'engine/core/Bad.cpp|#include "app/main.h"|engine includes app/main.h'
    'platform/sdl/Bad.cpp|#include "game/board/Board.h"|platform includes game/board/Board.h'
    'platform/sdl/Bad.cpp|#include "app/main.h"|platform includes app/main.h'
    'game/board/Bad.cpp|#include "platform/sdl/Window.h"|game includes platform/sdl/Window.h'
    'game/board/Bad.cpp|#include "app/main.h"|game includes app/main.h'
    'game/board/Bad.cpp|#include <SDL2/SDL.h>|game includes SDL2/SDL.h'
    'game/board/Bad.cpp|#include <SDL.h>|game includes SDL.h'
    'game/board/Bad.cpp|#include <epoxy/gl.h>|game includes epoxy/gl.h'
    'game/board/Bad.cpp|#include <GL/gl.h>|game includes GL/gl.h'
    'game/board/Bad.cpp|#include <btBulletDynamicsCommon.h>|game includes btBulletDynamicsCommon.h'
    'game/board/Bad.cpp|#include <LinearMath/btVector3.h>|game includes LinearMath/btVector3.h'
    'game/board/Bad.cpp|  #  include <sqlite3.h>|game includes sqlite3.h'
    'game/board/Bad.cpp|#include <curl/curl.h>|game includes curl/curl.h'
    'engine/core/Bad.cpp|#include "engine/physics/detail/World.h"|includes engine/physics/detail/World.h, private to engine/physics'
    'game/board/Bad.cpp|#include "engine/physics/detail/World.h"|includes engine/physics/detail/World.h, private to engine/physics'
    'engine/core/Bad.cpp|#include "../physics/detail/World.h"|includes ../physics/detail/World.h, private to engine/physics'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r file include text <<<"$entry"
    make_clean_tree "$work/tree"
    mkdir -p "$(dirname "$work/tree/src/$file")"
    printf '%s\n' "$include" >"$work/tree/src/$file"
    expect "$file: $include" 1 "src/$file:1: $text" "$work/tree"
done

# Two subsystems that include each other, directly or through a third, are a loop.
make_clean_tree "$work/tree"
mkdir -p "$work/tree/src/game"/{tourney,wallet}
printf '#include "game/tourney/Score.h"\n' >>"$work/tree/src/game/board/Board.cpp"
printf '#include "game/wallet/Coins.h"\n' >"$work/tree/src/game/tourney/Score.h"
printf '#include "game/board/Board.h"\n' >"$work/tree/src/game/wallet/Coins.h"
expect "a loop of game folders" 1 "subsystem folders include one another in a loop" "$work/tree"
make_clean_tree "$work/tree"
mkdir -p "$work/tree/src/game/tourney"
printf '#include "game/board/Board.h"\n' >"$work/tree/src/game/tourney/Score.h"
expect "one-way game folders pass" 0 "" "$work/tree"

# The platform folder may not exist yet: the check runs the same without it.
make_clean_tree "$work/tree"
rm -rf "$work/tree/src/platform"
expect "tree without platform passes" 0 "" "$work/tree"

expect "the real tree passes" 0 "" "$root"

if [ "$failed" -gt 0 ]; then
    echo "layering test: $failed failed"
    exit 1
fi
echo "layering test: all cases passed"
