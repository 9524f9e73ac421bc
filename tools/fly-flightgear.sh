#!/bin/sh
# Flies the cockpit on FlightGear: starts fgfs with its property server, then the
# cockpit on it (panelhost --world flightgear). FlightGear shows the world outside,
# the cockpit's panels open beside it; quitting the cockpit stops FlightGear.
#   tools/fly-flightgear.sh [--aircraft NAME] [--airport ICAO] [--port N] [--no-build]
#                           [--fgfs-option OPTION]... [-- PANELHOST OPTIONS]
# Defaults: c172p in the air west of Sheremetyevo (UUEE) at 3000 ft, port 5401.
# Environment: FGFS (the fgfs program), FG_HOME (FlightGear's settings folder; a
# folder of the cockpit's own by default, so a FlightGear already running is not
# disturbed). Without a display FlightGear runs under Xvfb and the cockpit headless.
set -eu
cd "$(dirname "$0")/.."

AIRCRAFT=c172p
AIRPORT=UUEE
PORT=5401
BUILD=1
FG_EXTRA=""
while [ $# -gt 0 ]; do
  case "$1" in
    --aircraft) AIRCRAFT="$2"; shift 2 ;;
    --airport) AIRPORT="$2"; shift 2 ;;
    --port) PORT="$2"; shift 2 ;;
    --no-build) BUILD=0; shift ;;
    --fgfs-option) FG_EXTRA="$FG_EXTRA $2"; shift 2 ;;
    --) shift; break ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "fly-flightgear.sh: unknown option \"$1\" (--help lists them)" >&2; exit 2 ;;
  esac
done

FGFS="${FGFS:-$(command -v fgfs || echo /usr/games/fgfs)}"
if [ ! -x "$FGFS" ]; then
  echo "fly-flightgear.sh: FlightGear (fgfs) is not installed; tools/setup.sh --flightgear installs it" >&2
  exit 1
fi
if [ "$BUILD" = 1 ]; then
  ./tools/setup.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target cockpit
fi

export FG_HOME="${FG_HOME:-${XDG_CACHE_HOME:-$HOME/.cache}/vk42/fg-home}"
mkdir -p "$FG_HOME"
LOG="$FG_HOME/fgfs.log"

# What the cockpit needs from FlightGear: its property server served 60 times a
# second; the rest keeps a machine without a GPU flying.
# shellcheck disable=SC2086
set -- "$FGFS" --aircraft="$AIRCRAFT" --airport="$AIRPORT" --in-air --altitude=3000 --heading=250 --vc=100 \
  --timeofday=noon --disable-ai-traffic --disable-real-weather-fetch --disable-terrasync \
  --props=socket,bi,60,,"$PORT",tcp $FG_EXTRA -- "$@"

# split the command line back into fgfs's part and panelhost's part
FG_CMD=""
while [ "$1" != "--" ]; do FG_CMD="$FG_CMD '$1'"; shift; done
shift

set -m  # FlightGear in a process group of its own, so it can be stopped with everything it started
if build/sim/panelhost --check-display 2>/dev/null; then
  HEADLESS=""
  eval "$FG_CMD" >"$LOG" 2>&1 &
else
  HEADLESS="--headless --seconds 600"
  eval "dbus-run-session -- xvfb-run -a -s '-screen 0 1024x768x24' $FG_CMD --geometry=640x480 --disable-sound \
    --fog-fastest --disable-clouds3d" >"$LOG" 2>&1 &
fi
FG_PID=$!
echo "fly-flightgear.sh: FlightGear starting (log: $LOG); the cockpit connects when it answers"
trap 'kill -TERM -- "-$FG_PID" 2>/dev/null || true' EXIT INT TERM
# shellcheck disable=SC2086
build/sim/panelhost --world flightgear:localhost:"$PORT" $HEADLESS --fg-give-up 60 "$@"
