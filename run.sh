#!/bin/sh
# Sets up, builds, and runs the cockpit in the replacement host, headless, for a
# number of simulated seconds (default: the 550 s demo flight), printing a readout of what the cockpit does.
#   ./run.sh [SECONDS] [extra panelhost options]
set -eu
cd "$(dirname "$0")"
./tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVK_BENCHMARKS=OFF >/dev/null
cmake --build build -j"$(nproc)"
SECONDS_TO_RUN="${1:-550}"
[ $# -gt 0 ] && shift
exec build/sim/panelhost --panel build/sim/panel/panel.cfg --headless --seconds "$SECONDS_TO_RUN" \
  --scenario build/sim/panel/demo.scenario "$@"
