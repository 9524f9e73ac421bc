#!/bin/sh
# Draws the gauge gallery (docs/gauges/*.png): every gauge of the cockpit at the
# minimum, the middle and the maximum of its moving parts and as it reads at the
# ready-to-fly start, one contact sheet per module (several for the main panel),
# with the cockpit's own painter.
#   tools/gauge-gallery.sh [BUILD_DIR] [MODULE | MODULE:GAUGE ...]   (default: build, every module)
# With modules named, only their sheets are drawn again.
set -eu
cd "$(dirname "$0")/.."
case "${1:-}" in
  -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
esac
BUILD="${1:-build}"
[ $# -gt 0 ] && shift
OUT=docs/gauges

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j2 --target cockpit vk_gallery

mkdir -p "$OUT"
QT_QPA_PLATFORM=offscreen "$BUILD/host/gallery/vk_gallery" "$BUILD/sim" "$OUT" "$@"

# The index the README links to: every sheet there, in the order of the modules.
{
  echo "# Gauge gallery"
  echo
  echo "Every gauge of the cockpit that shows on the screen, drawn by the cockpit's own painter at the"
  echo "minimum, the middle and the maximum of its moving parts: needles at the first, middle and last"
  echo "value of their scale, drums at their first, middle and last cell, lamps off and lit, cards and"
  echo "unscaled pointers turned 0, 120 and 240 degrees from where they stand at the ready-to-fly start."
  echo "Sliders, balls and texts stand where the gauge puts them at that start. The fourth picture is"
  echo "the gauge untouched at that start (on the runway, engines running, radios tuned), captioned with"
  echo "what its parts hold: a drum's caption is the cell its value should show. Under each picture: the"
  echo "gauge's name and the values."
  echo "\`rsbnstation\` and \`cabinsound\` have no gauge on the screen (logic and sound only)."
  echo
  echo "Drawn by \`tools/gauge-gallery.sh\`."
  for m in mainpanel flightinstruments radiocompass extanim lampbox rsbnstation cabinsound; do
    for f in "$OUT/$m.png" "$OUT/$m"-[0-9]*.png; do
      [ -f "$f" ] || continue
      n=$(basename "$f")
      echo
      echo "## ${n%.png}"
      echo
      echo "![${n%.png}]($n)"
    done
  done
} > "$OUT/README.md"

# Smaller files: lossless recompression where optipng is installed.
if command -v optipng >/dev/null 2>&1; then optipng -quiet -o2 "$OUT"/*.png; fi
echo "gauge gallery written to $OUT/"
