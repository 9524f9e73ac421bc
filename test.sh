#!/bin/sh
# Sets up, builds and runs every test: the normal build, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of every fuzz
# target on its seed corpus.
set -eu
cd "$(dirname "$0")"
./tools/setup.sh
JOBS="$(nproc)"
export QT_QPA_PLATFORM=offscreen

echo "== build and test"
# The configuration run.sh uses too (one build folder, one configuration).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$JOBS"
ctest --test-dir build --output-on-failure -j"$JOBS"

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVK_SANITIZE=ON -DVK_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j"$JOBS"
# The real FlightGear flight runs once, in the build above: it drives an outside
# program for minutes, and the code it exercises runs here in the loopback tests.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tools/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$JOBS" -E '^FlightGearRealFlight'

echo "== fuzz targets, short run"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVK_FUZZ=ON \
  -DVK_TRIMSHEET=ON -DVK_BENCHMARKS=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$JOBS" --target fuzz_targets
ctest --test-dir build-fuzz --output-on-failure --no-tests=error -R '^fuzz_smoke_'
echo "== all tests passed"
