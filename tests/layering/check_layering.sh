#!/usr/bin/env bash
# Checks that the source tree below ROOT/src keeps its layers (app -> game, platform -> engine ->
# libraries), that a folder's detail/ files stay private to it, and that the game's folders include
# one another in the order their installers run (below). Prints one line per wrong include and exits
# 1 if there is any.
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

# The order of the game's subsystems is written once: each folder's installer (src/game/F/*Installer.h)
# names itself (kName, the folder's name) and the installers it runs after (kRunsAfter). From that
# graph: a subsystem folder includes only the folders whose installers run before its own, directly
# or through others. Besides them:
#   - the shared folders (below) hold parts that any folder may include, as long as everything the
#     shared folder itself includes is allowed to that folder too (input and offers include no game
#     folder: they sit below every subsystem, the level flow included);
#   - the frame (start-up, the record, the data) and the files at src/game/ compose the subsystems:
#     they may include every folder, and no folder includes them;
#   - a folder without an installer (a record part waiting for its subsystem) is read by the frame
#     alone and includes only shared folders.
shared_folders=(input offers)
top_folder=frame

declare -A runs_after=()  # folder -> the folders its installer names in kRunsAfter
declare -A before=()      # folder -> " a b c " every folder installed before it (the closure)
declare -A shared_needs=() # shared folder -> " a b " the other game folders its files include

is_shared() {
    local f
    for f in "${shared_folders[@]}"; do [ "$1" = "$f" ] && return 0; done
    return 1
}

read_installers() {
    local header folder text name
    for header in "$src"/game/*/*Installer.h; do
        [ -f "$header" ] || continue
        folder=$(basename "$(dirname "$header")")
        text=$(tr '\n' ' ' <"$header")
        name=$(grep -oE 'kName = "[^"]*"' <<<"$text" | head -1 | sed -E 's/.*"(.*)"/\1/')
        if [ "$name" != "$folder" ]; then
            report "src/game/$folder/$(basename "$header")" "the installer's kName \"$name\" is not its folder's name"
            continue
        fi
        runs_after[$folder]=$(grep -oE 'kRunsAfter\{[^}]*\}' <<<"$text" | grep -oE '"[^"]*"' | tr -d '"' | tr '\n' ' ')
    done
}

# The folders installed before one, through every kRunsAfter on the way; a name without an
# installer, or an installer that would run after itself, is reported.
closure_of() {
    local start=$1 seen=" " f
    local -a stack more
    read -ra stack <<<"${runs_after[$start]}"
    while [ "${#stack[@]}" -gt 0 ]; do
        f=${stack[-1]}
        unset 'stack[-1]'
        [[ "$seen" == *" $f "* ]] && continue
        seen+="$f "
        if [ -z "${runs_after[$f]+set}" ]; then
            report "src/game/$start" "its installer runs after \"$f\", which names no installer"
            continue
        fi
        read -ra more <<<"${runs_after[$f]}"
        stack+=("${more[@]}")
    done
    [[ "$seen" == *" $start "* ]] && report "src/game/$start" "its installer runs after itself (kRunsAfter loops)"
    before[$start]=$seen
}

# Every "game/..." include between two folders, as "file<TAB>line<TAB>from<TAB>to<TAB>path".
list_game_includes() {
    list_includes | while IFS=$'\t' read -r file line path; do
        rel=${file#"$src/"}
        [[ "$rel" =~ ^game/([^/]+)/ ]] || continue
        from=${BASH_REMATCH[1]}
        [[ "$path" =~ ^game/([^/]+)/ ]] || continue
        to=${BASH_REMATCH[1]}
        [ "$from" != "$to" ] && printf '%s\t%s\t%s\t%s\t%s\n' "$rel" "$line" "$from" "$to" "$path"
    done
}

# Why folder `from` may not include folder `to`; nothing when it may. `seen` holds the shared folders
# already being looked through, so shared folders that include each other end the search.
refusal() {
    local from=$1 to=$2 seen=${3:-" "} need
    [ "$from" = "$top_folder" ] && return 0
    if [ "$to" = "$top_folder" ]; then
        echo "the $top_folder composes the subsystems; no folder includes it"
    elif is_shared "$to"; then
        [[ "$seen" == *" $to "* ]] && return 0
        for need in ${shared_needs[$to]}; do
            if [ -n "$(refusal "$from" "$need" "$seen$to ")" ]; then
                echo "$to includes $need, which $from may not include"
                return 0
            fi
        done
    elif [ -z "${runs_after[$to]+set}" ]; then
        echo "$to has no installer: only the $top_folder reads it"
    elif is_shared "$from"; then
        # A shared folder stands wherever what it includes puts it.
        return 0
    elif [ -z "${runs_after[$from]+set}" ]; then
        echo "$from has no installer: it includes only shared folders"
    elif [[ "${before[$from]}" != *" $to "* ]]; then
        echo "the $from installer does not run after the $to installer"
    fi
}

check_game_order() {
    local f includes rel line from to path why
    read_installers
    for f in "${!runs_after[@]}"; do
        closure_of "$f"
    done
    includes=$(list_game_includes)
    for f in "${shared_folders[@]}"; do
        shared_needs[$f]=" $(awk -F'\t' -v f="$f" '$3 == f { print $4 }' <<<"$includes" | sort -u | tr '\n' ' ')"
    done
    while IFS=$'\t' read -r rel line from to path; do
        [ -n "$rel" ] || continue
        why=$(refusal "$from" "$to")
        [ -z "$why" ] || report "src/$rel:$line" "$from includes $path, but $why"
    done <<<"$includes"
}
check_game_order

# The game's folders include one another one way only: a loop would mean neither can be built or
# understood without the other. tsort names the folders of a loop (shared folders included).
check_game_loops() {
    local edges loops
    edges=$(list_game_includes | awk -F'\t' '{ print $4 " " $3 }' | sort -u)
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
