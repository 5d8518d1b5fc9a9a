#!/usr/bin/env bash
# Fuzzes the stored record's parser with libFuzzer for a bounded time, where clang is on the machine.
# (The normal test run also has a bounded random mutation test of the same parser.)
set -euo pipefail
src="$2"
clang=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$clang" ]; then
  echo "no clang: the fuzz run is skipped"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$clang" -std=c++20 -O1 -fsanitize=fuzzer,address,undefined -I"$src/src" \
  "$src/tests/fuzz/stored_data_fuzz.cpp" "$src/src/game/frame/StoredDataJson.cpp" "$src/src/game/purchases/Decimal.cpp" \
  "$src/src/engine/store/JsonText.cpp" "$src/src/engine/core/DateTime.cpp" "$src/src/engine/core/Log.cpp" \
  -lfmt -o "$work/fuzz"
mkdir -p "$work/corpus"
printf '{"coins":5,"lives":{"livesCount":3},"itemPairsToGenerate":[{"copies":3,"groupId":1,"modelId":2}],"installTime":"2026-01-02T03:04:05.0000000","purchases":{"products":[{"localizedPrice":"0.99"}]}}' > "$work/corpus/seed1"
printf '[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]' > "$work/corpus/seed2"
ASAN_OPTIONS=detect_leaks=1 "$work/fuzz" -max_total_time=15 -rss_limit_mb=2048 -max_len=4096 "$work/corpus" 2>&1 | tail -n 3
