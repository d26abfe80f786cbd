#!/usr/bin/env bash
# Runs a Qt Test program (with optional test function names) in real windows
# under Xvfb and the openbox window manager, where windows get frames and the
# window manager places them, unlike on the offscreen platform.
# Usage: under_window_manager.sh TEST_PROGRAM [FUNCTION ...]
set -euo pipefail

for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
    exit 0
  fi
done

# A display number nobody uses.
display=70
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done

Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $openbox_pid $xvfb_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done
DISPLAY=":$display" openbox >/dev/null 2>&1 &
openbox_pid=$!
sleep 1

DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
