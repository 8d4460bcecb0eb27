#!/usr/bin/env bash
# Runs the built player without a display, as OXLEN_FRAMES=120 OXLEN_SCREENSHOT=<file> ./run.sh does, and
# checks the PNG it writes of its last frame (frame-pixels.py): by default, after 120 frames, the boot scene
# has handed on to the title, whose background and buttons at rest show at their places in their colours;
# given "Road", the run starts on the field scene of that name (OXLEN_SCENE) and its 600th frame is the field
# at play. Its home and settings folders are its own, so no save of another run fills the slots.
set -uo pipefail
player="$1"
scene="${2:-}"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
frame="$folder/frame.png"
frames=120
check=()
if [ "$scene" = "Road" ]; then
  frames=600
  check=(--field)
elif [ -n "$scene" ]; then
  echo "No frame check for the scene $scene" >&2
  exit 1
fi
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$folder" XDG_CONFIG_HOME="$folder" \
  OXLEN_FRAMES="$frames" OXLEN_SCREENSHOT="$frame" ${scene:+OXLEN_SCENE="$scene"} "$player" 2>&1)
status=$?
if [ "$status" -ne 0 ]; then
  printf '%s\n' "$output"
  echo "The player ended with status $status" >&2
  exit 1
fi
if [ ! -s "$frame" ]; then
  printf '%s\n' "$output"
  echo "The player wrote no frame to $frame" >&2
  exit 1
fi
exec python3 "$(dirname "$0")/frame-pixels.py" "${check[@]}" "$frame"
