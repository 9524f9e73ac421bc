#!/bin/sh
# Sets up, builds, and runs the cockpit in the replacement host, flying the demo
# scenario. With a usable display the panel windows open on the screen (close
# the last one, or Ctrl+C, to end; a number of seconds ends the run then too);
# without one the cockpit runs headless for a number of simulated seconds
# (default: the 620 s demo flight), prints a readout of what it does and writes
# screenshots of the open windows next to it (build/screenshots/).
#   ./run.sh [SECONDS] [extra panelhost options]
set -eu
cd "$(dirname "$0")"
./tools/setup.sh
# The configuration test.sh uses too, so running one after the other rebuilds
# nothing; only what the cockpit needs is built here.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target cockpit
SECONDS_TO_RUN=""
case "${1:-}" in
  '' | -* | *[!0-9.]*) ;;  # no number first: the options go to panelhost as they are
  *) SECONDS_TO_RUN="$1"; shift ;;
esac
# A display is usable when panelhost can connect to it (DISPLAY may name one
# that is not there, over ssh or in a container).
if build/sim/panelhost --check-display; then
  exec build/sim/panelhost --panel build/sim/panel/panel.cfg --scenario build/sim/panel/demo.scenario \
    ${SECONDS_TO_RUN:+--seconds "$SECONDS_TO_RUN"} "$@"
fi
SECONDS_TO_RUN="${SECONDS_TO_RUN:-620}"
exec build/sim/panelhost --panel build/sim/panel/panel.cfg --headless --seconds "$SECONDS_TO_RUN" \
  --scenario build/sim/panel/demo.scenario --screenshot build/screenshots --at "$SECONDS_TO_RUN" "$@"
