#!/usr/bin/env bash
# Checks that the source tree below ROOT/src keeps its layers (app -> game, platform -> engine ->
# libraries) and that a folder's detail/ files stay private to it. Prints one line per wrong include
# and exits 1 if there is any.
#   usage: check_layering.sh [ROOT]   (ROOT defaults to the repository)
set -uo pipefail

root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
src="$(cd "$root/src" && pwd)" || exit 2

# Libraries that the engine wraps for the game: SDL, OpenGL and epoxy, Bullet, SQLite, curl.
game_libraries='^(SDL2?/|SDL[A-Za-z0-9_]*\.h$|epoxy/|GL/|GLES[0-9]*/|OpenGL/|bt[A-Z][A-Za-z0-9_]*\.h$|bullet/|LinearMath/|BulletCollision/|BulletDynamics/|BulletSoftBody/|sqlite3|curl/)'

failures=0
report() {
    echo "$1: $2"
    failures=$((failures + 1))
}

# Every include of every source file, as "file<TAB>line<TAB>included path".
list_includes() {
    grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^">]+[">]' "$src" \
        --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' |
        sed -E 's/^([^:]*):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">].*/\1\t\2\t\3/'
}

# A detail/ file may be included only from below the folder that holds that detail/.
check_detail() {
    local file=$1 where=$2 path=$3 rel=$4 target owner
    [[ "$path" == */detail/* || "$path" == detail/* ]] || return 0
    if [[ "$path" =~ ^(engine|game|platform|app)/ ]]; then
        target=$path
    else
        target=$(realpath -m --relative-to="$src" "$(dirname "$file")/$path")
    fi
    owner=${target%%/detail/*}
    case "$rel" in
        "$owner"/*) ;;
        *) report "$where" "includes $path, private to $owner" ;;
    esac
}

while IFS=$'\t' read -r file line path; do
    [ -n "$file" ] || continue
    rel=${file#"$src/"}
    where="src/$rel:$line"
    case "$rel" in
        engine/*)
            [[ "$path" =~ ^(game|platform|app)/ ]] && report "$where" "engine includes $path (a higher layer)"
            ;;
        platform/*)
            [[ "$path" =~ ^(game|app)/ ]] && report "$where" "platform includes $path (a higher layer)"
            ;;
        game/*)
            [[ "$path" =~ ^(platform|app)/ ]] && report "$where" "game includes $path (platform and app sit apart)"
            [[ "$path" =~ $game_libraries ]] && report "$where" "game includes $path (a library only the engine uses)"
            ;;
    esac
    check_detail "$file" "$where" "$path" "$rel"
done < <(list_includes)

# The game's subsystem folders include one another one way only: a loop would mean neither can be
# built or understood without the other. tsort names the folders of a loop.
check_game_loops() {
    local edges loops
    edges=$(list_includes | while IFS=$'\t' read -r file line path; do
        rel=${file#"$src/"}
        [[ "$rel" =~ ^game/([^/]+)/ ]] || continue
        from=${BASH_REMATCH[1]}
        [[ "$path" =~ ^game/([^/]+)/ ]] || continue
        to=${BASH_REMATCH[1]}
        [ "$from" != "$to" ] && echo "$to $from"
    done | sort -u)
    [ -n "$edges" ] || return 0
    loops=$(tsort <<<"$edges" 2>&1 >/dev/null | grep -v "input contains a loop" | sed 's/^tsort: //' | sort -u |
        tr '\n' ' ')
    [ -z "$loops" ] || report "src/game" "subsystem folders include one another in a loop: ${loops% }"
}
check_game_loops

if [ "$failures" -gt 0 ]; then
    echo "layering: $failures wrong include(s)"
    exit 1
fi
exit 0
