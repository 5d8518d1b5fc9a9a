#!/usr/bin/env bash
# The balance report on two small checked-in runs of five seeds: the shipped clock and a much
# shorter one (timer.json's secondsPerItemPair 1.6), under which level 6 is never cleared.
set -euo pipefail
python="$1"
src="$2"
report="$src/tools/balance_report.py"
runs="$src/tests/tools/balance"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every plot is written, as a PNG, and shown in report.html.
"$python" "$report" "$runs/base" --out "$work/alone" > /dev/null
for plot in completion time_left offers coins failures; do
    [ "$(head -c 8 "$work/alone/$plot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || {
        echo "$plot.png is no PNG"; exit 1; }
    grep -q "src='$plot.png'" "$work/alone/report.html" || { echo "report.html lacks $plot.png"; exit 1; }
done
grep -q "fnv1a64:84b87550cbf49f8c" "$work/alone/report.html"

expect_refusal() {
    local message="$1" code=0
    shift
    "$python" "$report" "$@" --out "$work/refused" > "$work/out.txt" 2> "$work/err.txt" || code=$?
    [ "$code" -eq 2 ] || { echo "exit code $code for $*"; cat "$work/err.txt"; exit 1; }
    grep -qF -- "$message" "$work/err.txt" || { echo "expected: $message"; cat "$work/err.txt"; exit 1; }
}

# A base over other data is refused with both hashes named, unless a data change is what is compared.
expect_refusal "--base $runs/base played on other data: its data hash is fnv1a64:84b87550cbf49f8c, that of $runs/short-clock is fnv1a64:610074619cc7db71" \
    "$runs/short-clock" --base "$runs/base"
"$python" "$report" "$runs/short-clock" --base "$runs/base" --data-change --out "$work/change" > /dev/null
grep -q "Data files that differ: timer.json</p>" "$work/change/report.html"
# Level 6: no seed clears it at the first try now (all five did before), and the ads watched double.
row=$(grep -o "<tr><td>6</td>.*</tr>" "$work/change/report.html")
expected="<tr><td>6</td><td>6</td><td>0</td><td>5</td><td>10</td><td>0.00</td><td>0.00</td><td>absent</td><td>31.00</td><td>1.00</td><td>0.00</td><td>2.00</td><td>0.00</td><td>0.00</td><td>2.00</td><td>-1.00</td><td>-1.00</td><td>absent</td><td>+1.00</td><td>+1.00</td></tr>"
[ "$row" = "$expected" ] || { echo "level 6: $row"; exit 1; }

# The same data compared: no difference.
cp -r "$runs/base" "$work/again"
"$python" "$report" "$work/again" --base "$runs/base" --out "$work/same" > /dev/null
grep -q "Both runs played on the same data." "$work/same/report.html"
differences=$(grep -o "<td>[+-][0-9.]*</td>" "$work/same/report.html" | sort -u)
[ "$differences" = "<td>+0.00</td>" ] || { echo "differences over the same run: $differences"; exit 1; }

# A level line it cannot read names file and line; so does an aggregate that is no JSON.
cp -r "$runs/base" "$work/broken"
echo '{"levelId": 9, "outc' >> "$work/broken/seed-3.jsonl"
expect_refusal "$work/broken/seed-3.jsonl line 9: is not JSON" "$work/broken"
sed -i '2s/.*/{"levelId": "two", "outcome": "LevelComplete"}/' "$work/again/seed-4.jsonl"
expect_refusal "$work/again/seed-4.jsonl line 2: needs a whole-number levelId and an outcome" "$work/again"
cp -r "$runs/base" "$work/no-aggregate"
echo "{" > "$work/no-aggregate/aggregate.json"
expect_refusal "$work/no-aggregate/aggregate.json line 2: is not JSON" "$work/no-aggregate"
echo "balance report: ok"
