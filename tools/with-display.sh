#!/bin/sh
# Runs a program that draws in a window: on the display there is, or on a
# virtual one started for it. Exits 77 (a skip, for ctest) when there is
# neither; tools/setup.sh installs the virtual display.
set -eu
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$@"
fi
if command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
fi
echo "skipped: no display, and xvfb-run is not installed (tools/setup.sh installs it)" >&2
exit 77
