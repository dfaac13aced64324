#!/usr/bin/env bash
# Runs one test program on a display of its own: a fresh Xvfb with the openbox window manager, so
# that window frames, exposure, painting and activation behave as on a user's desktop.
# Usage: desktop-session.sh PROGRAM [ARGS...]
set -euo pipefail

# Xvfb picks a free display itself and writes its number to the pipe, so parallel tests never collide.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$display_file" ] && break; sleep 0.05; done
display=":$(head -n 1 "$display_file")"
rm -f "$display_file"
[ "$display" != ":" ] || { echo "desktop-session: Xvfb did not start" >&2; exit 1; }
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

export DISPLAY="$display"
for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
# The window manager is ready once it has announced itself on the root window.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

export QT_QPA_PLATFORM=xcb
# Without a session bus, the first widget's accessibility bridge has the bus library fork the test
# program to start one; in a program of many threads built with the address checker, that child
# at times hangs before it runs anything, and the test with it. A bus address of no known kind is
# refused at once, and the program runs without the bridge.
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}"
"$@"
