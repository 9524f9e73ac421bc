#!/bin/sh
# Draws the crew manual's pictures (docs/manual/*.png) from the cockpit as it is
# built now: builds panelhost with the modules and the load planner, flies
# tools/manual-pictures.scenario to the moment every window is open and
# reading, and takes the screenshots of panelhost and of the planner's windows.
#   tools/manual-pictures.sh [BUILD_DIR]      (default: build)
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
OUT=docs/manual
AT=12

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j2 --target cockpit trimsheet_folder

WORK="$BUILD/manual-pictures"
rm -rf "$WORK"
mkdir -p "$WORK/shots" "$OUT"
cp tools/manual-pictures.scenario "$WORK/"

"$BUILD/sim/panelhost" --panel "$BUILD/sim/panel/panel.cfg" --no-sound --no-joysticks \
  --scenario "$WORK/manual-pictures.scenario" --screen 1920x1080 \
  --screenshot "$WORK/shots" --at "$AT"

# One picture per panel window, named by what it shows (the Systems window,
# Window00, is never on the screen).
name_of() {
  case "$1" in
    01) echo main-panel ;;          02) echo autopilot-panel ;;
    03) echo upper-panel ;;         04) echo navigator-panel ;;
    05) echo turn-indicator ;;      06) echo joystick-assignment ;;
    07) echo intercom-vhf ;;        08) echo radio-stack ;;
    09) echo course-selectors ;;    10) echo command-instrument-route ;;
    11) echo command-instrument-approach ;;
    12) echo ush ;;                 13) echo gik ;;
    *) echo "" ;;
  esac
}
for f in "$WORK"/shots/window*.png; do
  n=$(basename "$f" .png | sed 's/window//')
  name=$(name_of "$n")
  [ -n "$name" ] || continue
  cp "$f" "$OUT/$name.png"
done

# The load planner: its main window and the trim sheet on the sample folder.
QT_QPA_PLATFORM=offscreen "$BUILD/trimsheet/trimsheet" --screenshot "$OUT/trimsheet.png"
QT_QPA_PLATFORM=offscreen "$BUILD/trimsheet/trimsheet" --screenshot-trim-sheet "$OUT/trim-sheet.png"

# Smaller files: lossless recompression where optipng is installed.
if command -v optipng >/dev/null 2>&1; then optipng -quiet -o2 "$OUT"/*.png; fi
echo "manual pictures written to $OUT/"
