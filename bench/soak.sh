#!/usr/bin/env bash
# The soak run: many levels played by the bot under the sanitizer build, across seeds and the three
# policies, in parallel processes, each on its own SQLite store, each held to the game's invariants
# after every frame and at every level end (tidytrio bot --soak). Prints the levels played, the wall
# time, levels per minute and every broken invariant with the command that replays it; exits 1 when
# one broke or a run failed.
# Usage: [LEVELS=n] [PER_RUN=n] [JOBS=n] [POLICIES="greedy random casual"] [FIRST_SEED=n] [OUT=dir]
#        bench/soak.sh [tidytrio binary]
#   LEVELS      levels in all (default 10000)
#   PER_RUN     levels one run plays, one seed and policy (default 25; the last run plays the rest)
#   JOBS        runs at once (default: the cores)
#   POLICIES    the policies taken in turn (default all three)
#   FIRST_SEED  the first run's seed; each round of the policies takes the next (default 1)
#   OUT         the folder of the runs, empty or new (default: a new one under /tmp); each run writes OUT/POLICY-SEED/
#               with its level lines, its store, stderr, exit code, memory per level and, when an
#               invariant broke, breach.json and the frame's dump.json
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build/asan/tidytrio}")
levels=${LEVELS:-10000}
per_run=${PER_RUN:-25}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
read -r -a policies <<< "${POLICIES:-greedy random casual}"
first_seed=${FIRST_SEED:-1}
out=${OUT:-$(mktemp -d /tmp/tidytrio-soak.XXXXXX)}
mkdir -p "$out"
if [ -n "$(ls -A "$out")" ]; then
    echo "soak: $out is not empty: its runs would be counted with the new ones" >&2
    exit 2
fi
export SDL_AUDIODRIVER=dummy
# The sanitizer keeps freed memory aside (256 MB by default) to catch a late use of it; filling that
# quarantine would grow the resident memory of the first levels by as much, whatever the game does,
# and hide a growth of its own. 16 MB still holds the last frames' frees.
export ASAN_OPTIONS="quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

# One line per run: seed, policy, levels.
runs_file="$out/runs.txt"
: > "$runs_file"
left=$levels
run=0
while [ "$left" -gt 0 ]; do
    n=$(( left < per_run ? left : per_run ))
    policy=${policies[$(( run % ${#policies[@]} ))]}
    seed=$(( first_seed + run / ${#policies[@]} ))
    echo "$seed $policy $n" >> "$runs_file"
    left=$(( left - n ))
    run=$(( run + 1 ))
done

play_one() {
    local bin=$1 out=$2 seed=$3 policy=$4 n=$5
    local dir="$out/$policy-$seed"
    mkdir -p "$dir"
    local rc=0
    "$bin" bot --levels "$n" --seed "$seed" --policy "$policy" --store "$dir/store" --soak "$dir" \
        --out "$dir/levels.jsonl" > "$dir/stdout" 2> "$dir/stderr" || rc=$?
    echo "$rc" > "$dir/rc"
    if [ "$rc" -ne 0 ]; then
        echo "soak: seed $seed $policy ended with $rc (see $dir/stderr)" >&2
    fi
}
export -f play_one

start=$(date +%s.%N)
xargs -P "$jobs" -L 1 bash -c 'play_one "$0" "$1" "$2" "$3" "$4"' "$bin" "$out" < "$runs_file"
end=$(date +%s.%N)

played=$(cat "$out"/*/levels.jsonl 2>/dev/null | wc -l)
failed=0
for rc in "$out"/*/rc; do
    [ "$(cat "$rc")" = 0 ] || failed=$(( failed + 1 ))
done
breaches=("$out"/*/breach.json)
[ -e "${breaches[0]}" ] || breaches=()
python3 - "$out" "$played" "$start" "$end" "$jobs" "$run" "$failed" <<'PY'
import glob, json, os, sys
out, played, start, end, jobs, runs, failed = sys.argv[1:]
seconds = float(end) - float(start)
print(f"soak: {played} levels in {runs} runs ({jobs} at once), {seconds:.0f} s wall, "
      f"{int(played) / seconds * 60:.0f} levels per minute; {failed} runs did not end with 0")
peak = 0
for tsv in glob.glob(os.path.join(out, "*", "memory.tsv")):
    for line in open(tsv):
        peak = max(peak, int(line.split()[1]))
print(f"soak: largest resident memory at a level's end {peak >> 20} MB")
for path in sorted(glob.glob(os.path.join(out, "*", "breach.json"))):
    b = json.load(open(path))
    print(f"soak: invariant \"{b['invariant']}\" broken: seed {b['seed']}, policy {b['policy']}, "
          f"level {b['level']}, frame {b['frame']}: {b['detail']}")
    print(f"  dump: {b['dump']}")
    print(f"  replay: {b['replay']}")
PY
echo "soak: runs in $out"
[ "${#breaches[@]}" -eq 0 ] && [ "$failed" -eq 0 ]
