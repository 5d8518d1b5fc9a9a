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

# A game installer header: its folder's name and the installers it runs after ("a", "b").
installer() {
    local tree=$1 folder=$2 after=$3 count
    count=$(awk -F, '{ print NF }' <<<"$after")
    [ -n "$after" ] || count=0
    mkdir -p "$tree/src/game/$folder"
    printf '#pragma once\nclass Installer {\npublic:\n    static constexpr std::string_view kName = "%s";\n' "$folder" \
        >"$tree/src/game/$folder/${folder^}Installer.h"
    printf '    static constexpr std::array<std::string_view, %s>\n        kRunsAfter{%s};\n};\n' "$count" "$after" \
        >>"$tree/src/game/$folder/${folder^}Installer.h"
}

# A tree with only allowed includes: each layer on the ones below it, a folder on its own detail/;
# the game's folders in their installers' order (frame, board, ads, wallet), the shared input and
# offers below them all, and the frame and the composition root on every folder.
make_clean_tree() {
    local t=$1
    rm -rf "$t" && mkdir -p "$t/src"/{engine/physics/detail,engine/core,game/board,app,platform/sdl}
    printf '#include <btBulletDynamicsCommon.h>\n' >"$t/src/engine/physics/detail/World.h"
    printf '#include "engine/physics/detail/World.h"\n#include "detail/World.h"\n' >"$t/src/engine/physics/Body.cpp"
    printf '#include "engine/core/Log.h"\n#include <sqlite3.h>\n#include <curl/curl.h>\n' >"$t/src/engine/core/Store.cpp"
    printf '#include "engine/core/Log.h"\n#include <glm/glm.hpp>\n#include <vector>\n' >"$t/src/game/board/Board.cpp"
    printf '#include "engine/core/Log.h"\n#include <SDL2/SDL.h>\n#include <epoxy/gl.h>\n' >"$t/src/platform/sdl/Window.cpp"
    printf '#include "game/board/Board.h"\n#include "platform/sdl/Window.h"\n#include <SDL2/SDL.h>\n' >"$t/src/app/main.cpp"
    installer "$t" frame ''
    installer "$t" board '"frame"'
    installer "$t" ads '"board"'
    installer "$t" wallet '"board", "ads"'
    mkdir -p "$t/src/game"/{input,offers,progression}
    printf '#include "engine/core/Event.h"\n' >"$t/src/game/input/Button.h"
    printf '#include "game/input/Button.h"\n' >"$t/src/game/offers/Shade.h"
    printf '#pragma once\n' >"$t/src/game/progression/Chests.h"
    printf '#include "game/input/Button.h"\n#include "game/offers/Shade.h"\n' >>"$t/src/game/board/Board.cpp"
    printf '#include "game/board/Board.h"\n' >"$t/src/game/ads/Ads.cpp"
    printf '#include "game/board/Board.h"\n#include "game/ads/Ads.h"\n#include "game/offers/Shade.h"\n' \
        >"$t/src/game/wallet/Coins.cpp"
    printf '#include "game/progression/Chests.h"\n#include "game/wallet/Coins.h"\n' >"$t/src/game/frame/Data.cpp"
    printf '#include "game/frame/Data.h"\n#include "game/ads/Ads.h"\n' >"$t/src/game/GameScene.cpp"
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
    'game/board/Bad.cpp|#include "game/ads/Ads.h"|board includes game/ads/Ads.h, but the board installer does not run after the ads installer'
    'game/ads/Bad.cpp|#include "game/wallet/Coins.h"|ads includes game/wallet/Coins.h, but the ads installer does not run after the wallet installer'
    'game/wallet/Bad.cpp|#include "game/frame/Data.h"|wallet includes game/frame/Data.h, but the frame composes the subsystems; no folder includes it'
    'game/wallet/Bad.cpp|#include "game/progression/Chests.h"|wallet includes game/progression/Chests.h, but progression has no installer: only the frame reads it'
    'game/progression/Bad.h|#include "game/board/Board.h"|progression includes game/board/Board.h, but progression has no installer: it includes only shared folders'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r file include text <<<"$entry"
    make_clean_tree "$work/tree"
    mkdir -p "$(dirname "$work/tree/src/$file")"
    printf '%s\n' "$include" >"$work/tree/src/$file"
    expect "$file: $include" 1 "src/$file:1: $text" "$work/tree"
done

# The order is the installers' alone: one that names no installer, or runs after itself through
# others, is caught; a shared folder that includes a subsystem is barred from the folders before it.
make_clean_tree "$work/tree"
installer "$work/tree" wallet '"board", "clock"'
expect "runs after an unknown installer" 1 'src/game/wallet: its installer runs after "clock", which names no installer' "$work/tree"
make_clean_tree "$work/tree"
installer "$work/tree" board '"wallet"'
expect "installers in a loop" 1 "src/game/board: its installer runs after itself (kRunsAfter loops)" "$work/tree"
make_clean_tree "$work/tree"
printf '#pragma once\nclass Installer {\n    static constexpr std::string_view kName = "money";\n};\n' \
    >"$work/tree/src/game/wallet/WalletInstaller.h"
expect "a kName that is not the folder's" 1 'the installer'"'"'s kName "money" is not its folder'"'"'s name' "$work/tree"
make_clean_tree "$work/tree"
printf '#include "game/ads/Ads.h"\n' >>"$work/tree/src/game/offers/Shade.h"
expect "a shared folder on a later one" 1 \
    "src/game/board/Board.cpp:5: board includes game/offers/Shade.h, but offers includes ads, which board may not include" \
    "$work/tree"
make_clean_tree "$work/tree"
printf '#include "game/wallet/Coins.h"\n' >>"$work/tree/src/game/input/Button.h"
expect "a shared folder on a later one, through another" 1 \
    "src/game/board/Board.cpp:5: board includes game/offers/Shade.h, but offers includes input, which board may not include" \
    "$work/tree"

# Two subsystems that include each other, directly or through a third, are a loop.
make_clean_tree "$work/tree"
mkdir -p "$work/tree/src/game"/{tourney,wallet}
printf '#include "game/tourney/Score.h"\n' >>"$work/tree/src/game/board/Board.cpp"
printf '#include "game/wallet/Coins.h"\n' >"$work/tree/src/game/tourney/Score.h"
printf '#include "game/board/Board.h"\n' >"$work/tree/src/game/wallet/Coins.h"
expect "a loop of game folders" 1 "subsystem folders include one another in a loop" "$work/tree"
make_clean_tree "$work/tree"
installer "$work/tree" tourney '"board"'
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
