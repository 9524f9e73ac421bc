#!/bin/bash
# Draws docs/flightgear.png, the README's picture of the cockpit on FlightGear:
# FlightGear's view outside (the c172p in the air over San Francisco Bay, noon,
# seen from behind; the cheapest rendering, for software GL)
# on the left, the cockpit's main panel (panelhost --world flightgear) on the right.
# Starts fgfs under Xvfb at 800x600 with its property server, waits for it,
# runs the cockpit headless on it (tools/flightgear-picture.scenario powers the
# panel) to its screenshot, has FlightGear capture its own view at the same
# moment (its "screen-capture" command over the property server), and puts the
# two side by side (vk_side_by_side).
#   tools/flightgear-picture.sh [BUILD_DIR] [--port N] [--at SECONDS] [--out FILE]
# Defaults: build, port 5431, the cockpit's screenshot 15 s into FlightGear's
# flight, docs/flightgear.png. Environment: FGFS (the fgfs program).
# FlightGear's settings stay in BUILD_DIR/flightgear-picture/fg-home, so only the
# first run waits for it to index its navaids (a few minutes without a GPU).
set -eu
cd "$(dirname "$0")/.."

BUILD=build
PORT=5431
AT=15
OUT=docs/flightgear.png
while [ $# -gt 0 ]; do
  case "$1" in
    --port) PORT="$2"; shift 2 ;;
    --at) AT="$2"; shift 2 ;;
    --out) OUT="$2"; shift 2 ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "flightgear-picture.sh: unknown option \"$1\" (--help lists them)" >&2; exit 2 ;;
    *) BUILD="$1"; shift ;;
  esac
done

FGFS="${FGFS:-$(command -v fgfs || echo /usr/games/fgfs)}"
for p in "$FGFS" "$(command -v xvfb-run || true)" "$(command -v dbus-run-session || true)"; do
  if [ -z "$p" ] || [ ! -x "$p" ]; then
    echo "flightgear-picture.sh: needs fgfs, xvfb-run and dbus-run-session (tools/setup.sh --flightgear)" >&2
    exit 1
  fi
done

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j2 --target cockpit vk_side_by_side

WORK="$BUILD/flightgear-picture"
export FG_HOME="$PWD/$WORK/fg-home"
rm -rf "$WORK/shots" "$WORK/fg-shots"
mkdir -p "$WORK/shots" "$WORK/fg-shots" "$FG_HOME"
WORK="$PWD/$WORK"

set -m  # FlightGear in a process group of its own, stopped with everything it started
dbus-run-session -- xvfb-run -a -s "-screen 0 800x600x24" "$FGFS" --aircraft=c172p --lat=37.70 --lon=-122.20 \
  --altitude=4000 --heading=0 --vc=100 --in-air --timeofday=noon --geometry=800x600 --disable-sound \
  --disable-ai-traffic --disable-real-weather-fetch --disable-terrasync --disable-clouds3d --fog-fastest \
  --disable-random-objects --disable-random-vegetation --disable-random-buildings --disable-specular-highlight \
  --prop:/sim/rendering/shaders/quality-level=0 --prop:/sim/rendering/shaders/skydome=false \
  --prop:/sim/current-view/view-number=1 --visibility=8000 \
  --props=socket,bi,60,,"$PORT",tcp >"$WORK/fgfs.log" 2>&1 &
FG_PID=$!
trap 'kill -TERM -- "-$FG_PID" 2>/dev/null || true' EXIT INT TERM

# One batch of property-server lines, its answers on standard output (FlightGear
# answers every "get" with one line; "set" and "run" answer nothing).
ask() {
  exec 3<>"/dev/tcp/127.0.0.1/$PORT" || return 1
  printf 'data\r\n' >&3
  for line in "$@"; do printf '%s\r\n' "$line" >&3; done
  local n=0 want=0 answer
  for line in "$@"; do case "$line" in get\ *) want=$((want + 1)) ;; esac; done
  while [ "$n" -lt "$want" ] && IFS= read -r -t 300 answer <&3; do
    printf '%s\n' "${answer%$'\r'}"
    n=$((n + 1))
  done
  exec 3>&- 3<&-
  [ "$n" -eq "$want" ]
}

echo "flightgear-picture.sh: FlightGear starting (log: $WORK/fgfs.log)"
# One connection, kept: FlightGear listens long before it serves, and every
# connection tried meanwhile would wait in its queue.
waited=0
until { exec 3<>"/dev/tcp/127.0.0.1/$PORT"; } 2>/dev/null; do
  if ! kill -0 "$FG_PID" 2>/dev/null; then
    echo "flightgear-picture.sh: FlightGear ended before it answered; its log: $WORK/fgfs.log" >&2
    exit 1
  fi
  if [ "$waited" -ge 1200 ]; then
    echo "flightgear-picture.sh: FlightGear did not listen within 1200 s" >&2
    exit 1
  fi
  sleep 5
  waited=$((waited + 5))
  [ $((waited % 30)) -eq 0 ] && echo "flightgear-picture.sh: waiting for FlightGear, ${waited} s"
done
printf 'data\r\nget /sim/time/elapsed-sec\r\n' >&3
if ! IFS= read -r -t 1200 answer <&3; then
  echo "flightgear-picture.sh: FlightGear listens but did not answer within 1200 s" >&2
  exit 1
fi
exec 3>&- 3<&-
echo "flightgear-picture.sh: FlightGear answers after $SECONDS s"
# FlightGear writes its captures into a folder of ours; its view from behind the aircraft
if ! ask "set /sim/paths/screenshot-dir $WORK/fg-shots" "set /sim/current-view/view-number 1" \
  "get /sim/paths/screenshot-dir" >/dev/null; then
  echo "flightgear-picture.sh: FlightGear stopped answering" >&2
  exit 1
fi

# The cockpit, to its screenshot at FlightGear's time AT; FlightGear's own view
# right after
QT_QPA_PLATFORM=offscreen "$BUILD/sim/panelhost" --world flightgear:127.0.0.1:"$PORT" --fg-give-up 60 \
  --scenario tools/flightgear-picture.scenario --no-sound --no-joysticks --screen 1920x1080 \
  --screenshot "$WORK/shots" --at "$AT"
# FlightGear captures its view in its next frame, which may take a while in
# software GL on a busy machine: the connection stays open until the file is there.
exec 4<>"/dev/tcp/127.0.0.1/$PORT"
printf 'data\r\nrun screen-capture\r\n' >&4
FG_SHOT=""
for _ in $(seq 1 600); do
  FG_SHOT=$(ls -t "$WORK"/fg-shots/*.png 2>/dev/null | head -n 1 || true)
  [ -n "$FG_SHOT" ] && break
  sleep 1
done
exec 4>&- 4<&-
if [ -z "$FG_SHOT" ]; then
  echo "flightgear-picture.sh: FlightGear wrote no screen capture into $WORK/fg-shots within 600 s" >&2
  exit 1
fi
sleep 2  # a capture still being written
mkdir -p "$(dirname "$OUT")"
"$BUILD/host/gallery/vk_side_by_side" --height 600 "$FG_SHOT" "$WORK/shots/window01.png" "$OUT"
if command -v optipng >/dev/null 2>&1; then optipng -quiet -o2 "$OUT"; fi
echo "flightgear-picture.sh: wrote $OUT"
