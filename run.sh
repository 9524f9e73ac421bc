#!/bin/sh
# Sets up, builds, and runs the cockpit in the replacement host, flying the demo
# scenario. With a display the panel windows open on the screen (close them to
# end); without one the cockpit runs headless for a number of simulated seconds
# (default: the 550 s demo flight), prints a readout of what it does and writes
# screenshots of the open windows next to it (build/screenshots/).
#   ./run.sh [SECONDS] [extra panelhost options]
set -eu
cd "$(dirname "$0")"
./tools/setup.sh
# The configuration test.sh uses too, so running one after the other rebuilds
# nothing; only what the cockpit needs is built here.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target cockpit
SECONDS_TO_RUN="${1:-550}"
[ $# -gt 0 ] && shift
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/sim/panelhost --panel build/sim/panel/panel.cfg --scenario build/sim/panel/demo.scenario "$@"
fi
exec build/sim/panelhost --panel build/sim/panel/panel.cfg --headless --seconds "$SECONDS_TO_RUN" \
  --scenario build/sim/panel/demo.scenario --screenshot build/screenshots --at "$SECONDS_TO_RUN" "$@"
