#!/usr/bin/env bash
# Fuzzes the stored record's parser with libFuzzer for a bounded time, where clang is on the machine.
# The fuzz target is built by CMake (TT_FUZZ) in a clang build beside the program's build, which later
# runs reuse. (The normal test run also has a bounded random mutation test of the same parser.)
set -euo pipefail
bin="$1"
src="$2"
clangxx=$(command -v clang++-14 || command -v clang++ || true)
clangc=$(command -v clang-14 || command -v clang || true)
if [ -z "$clangxx" ] || [ -z "$clangc" ]; then
  echo "no clang: the fuzz run is skipped"
  exit 0
fi
build="$(cd "$(dirname "$bin")" && pwd)/fuzz"
generator=()
if command -v ninja > /dev/null; then
  generator=(-G Ninja)
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$src" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DCMAKE_CXX_COMPILER="$clangxx" -DCMAKE_C_COMPILER="$clangc" -DCMAKE_UNITY_BUILD=ON \
    -DTT_FUZZ=ON -DTT_SANITIZE=ON -DTT_TESTS=OFF -DTT_BENCH=OFF > "$build.configure.log" 2>&1 ||
    { cat "$build.configure.log"; exit 1; }
fi
cmake --build "$build" --target stored_data_fuzz -j 2 > "$build.build.log" 2>&1 || { tail -n 40 "$build.build.log"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus"
printf '{"coins":5,"lives":{"livesCount":3},"itemPairsToGenerate":[{"copies":3,"groupId":1,"modelId":2}],"installTime":"2026-01-02T03:04:05.0000000","purchases":{"products":[{"localizedPrice":"0.99"}]}}' > "$work/corpus/seed1"
printf '[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]' > "$work/corpus/seed2"
cp "$src/tests/game/data/record_saved_by_earlier_build.json" "$work/corpus/seed3"
ASAN_OPTIONS=detect_leaks=1 "$build/tests/fuzz/stored_data_fuzz" -max_total_time=15 -rss_limit_mb=2048 \
  -max_len=4096 "$work/corpus" 2>&1 | tail -n 3
