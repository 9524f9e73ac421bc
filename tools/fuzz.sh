#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60)
# on a copy of its seed corpus. Crashes are left in build-fuzz/fuzz/ as crash-* files.
set -eu
cd "$(dirname "$0")/.."
./tools/setup.sh
SECONDS_EACH="${1:-60}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVK_FUZZ=ON \
  -DVK_TRIMSHEET=ON -DVK_BENCHMARKS=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_targets
cd build-fuzz/fuzz
for target in *; do
  [ -x "$target" ] && [ -f "$target" ] || continue
  seeds=$(find ../.. -path "*/fuzz/corpus/$target" -type d -not -path "../../build*" | head -n 1)
  mkdir -p "corpus-$target"
  [ -n "$seeds" ] && cp -r "$seeds"/. "corpus-$target"/ 2>/dev/null || true
  echo "== $target for ${SECONDS_EACH}s"
  "./$target" -max_total_time="$SECONDS_EACH" -print_final_stats=1 "corpus-$target"
done
