#!/usr/bin/env bash
# Many bot runs at once, as a studio runs them: the same seeds give the same aggregate whatever the
# number of workers; a worker killed or hung loses only its seed, which the aggregate names with the
# command that replays it.
set -euo pipefail
bin="$1"
src="$2"
work=$(mktemp -d)
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
data="$src/tests/game/data"
runs=(bot --levels 3 --seeds 1..4 --policy casual --data "$data")

# One worker, then four: byte-identical aggregates, one line file per seed.
"$bin" "${runs[@]}" --jobs 1 --out "$work/one" 2> "$work/one.err"
"$bin" "${runs[@]}" --jobs 4 --out "$work/four" 2> "$work/four.err"
cmp "$work/one/aggregate.json" "$work/four/aggregate.json"
for seed in 1 2 3 4; do cmp "$work/one/seed-$seed.jsonl" "$work/four/seed-$seed.jsonl"; done
[ "$(grep -c 'levels: seed' "$work/four.err")" -eq 12 ] || { cat "$work/four.err"; exit 1; }
python3 - "$work/one/aggregate.json" <<'PY'
import json, sys
a = json.load(open(sys.argv[1]))
assert a["seeds"] == "1..4" and a["seedsPlayed"] == 4 and a["missing"] == [], a
assert a["dataHash"].startswith("fnv1a64:") and "levels.json" in a["dataFiles"], a["dataHash"]
assert [level["levelId"] for level in a["perLevel"]] == [0, 1, 2], a["perLevel"]
assert all(level["seeds"] == 4 for level in a["perLevel"]), a["perLevel"]
PY

# The worker of seed 2 (found among the run's own children by its words) is killed, or stopped so
# that it hangs; the run goes on with the others.
worker_of_seed_2() {
    local parent="$1" child
    for child in $(cat /proc/"$parent"/task/*/children 2>/dev/null); do
        if tr '\0' ' ' < /proc/"$child"/cmdline 2>/dev/null | grep -q -- '--seed 2 '; then
            echo "$child"
            return 0
        fi
    done
    return 1
}
lose_seed_2() {
    local name="$1" signal="$2"
    shift 2
    "$bin" "${runs[@]}" --jobs 4 --out "$work/$name" "$@" 2> "$work/$name.err" &
    local parent=$! worker="" tries=0
    started+=("$parent")
    until worker=$(worker_of_seed_2 "$parent"); do
        tries=$((tries + 1))
        [ "$tries" -lt 500 ] || { echo "no worker of seed 2 showed"; exit 1; }
        sleep 0.01
    done
    kill -"$signal" "$worker"
    local code=0
    wait "$parent" || code=$?
    [ "$code" -eq 1 ] || { echo "$name: exit code $code"; cat "$work/$name.err"; exit 1; }
    [ "$signal" = STOP ] && kill -CONT "$worker" 2>/dev/null || true
}
lose_seed_2 killed KILL
lose_seed_2 hung STOP --worker-timeout 8
for name in killed hung; do
    python3 - "$work/$name" "$name" <<'PY'
import json, os, sys
folder, name = sys.argv[1], sys.argv[2]
a = json.load(open(os.path.join(folder, "aggregate.json")))
assert a["seedsPlayed"] == 3, a
assert [m["seed"] for m in a["missing"]] == [2], a["missing"]
why = a["missing"][0]["why"]
assert ("signal 9" in why) if name == "killed" else ("finished no level in 8 s" in why), why
assert "--seed 2 " in a["missing"][0]["replay"], a["missing"][0]
for seed in (1, 3, 4):
    assert os.path.exists(os.path.join(folder, f"seed-{seed}.jsonl")), seed
assert not os.path.exists(os.path.join(folder, "seed-2.jsonl"))
assert not any(f.endswith(".part") for f in os.listdir(folder)), os.listdir(folder)
assert all(level["seeds"] == 3 for level in a["perLevel"]), a["perLevel"]
PY
    grep -q "seed 2 is missing" "$work/$name.err"
    # The other seeds' lines are those of the whole run.
    for seed in 1 3 4; do cmp "$work/one/seed-$seed.jsonl" "$work/$name/seed-$seed.jsonl"; done
done

# The replay command plays the lost seed again, into the place its lines were missing from.
replay=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["missing"][0]["replay"])' \
    "$work/killed/aggregate.json")
(eval "$replay") > /dev/null 2>&1
cmp "$work/one/seed-2.jsonl" "$work/killed/seed-2.jsonl"
echo "bot runs: ok"
