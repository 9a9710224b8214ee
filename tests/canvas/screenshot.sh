#!/usr/bin/env bash
# Screenshot of the canvas layer: runs the editor under a virtual display,
# lets tests/canvas/screenshot.tcl draw a few items, writes the canvas as
# PostScript and turns it into a PNG with ghostscript.
#
#   tests/canvas/screenshot.sh [editor] [out.png]
#
# editor defaults to build/editor, out.png to ./screenshot.png.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
editor=${1:-$here/../../build/editor}
out=${2:-$PWD/screenshot.png}
ps=${out%.png}.ps
command -v gs >/dev/null || { echo "screenshot.sh: needs ghostscript (gs)" >&2; exit 1; }
[ -x "$editor" ] || { echo "screenshot.sh: no editor at $editor (build it first)" >&2; exit 1; }
WM_SCREENSHOT_PS=$ps xvfb-run -a -s "-screen 0 1280x1024x24" "$editor" --trusted-script "$here/screenshot.tcl"
gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r110 \
   -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -sOutputFile="$out" "$ps"
echo "wrote $out"
