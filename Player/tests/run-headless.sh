#!/usr/bin/env bash
# Runs the built player for 120 frames without a display and checks its start: exit status 0, the engine
# version line, and every manager loaded from the data folder rather than created from code.
set -uo pipefail
player="$1"
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER OXLEN_FRAMES=120 "$player" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 0 ]; then
  echo "The player ended with status $status" >&2
  exit 1
fi
if ! grep -q '^Initialize engine version: 5\.2\.1p3 (.*)$' <<<"$output"; then
  echo "The player printed no engine version line" >&2
  exit 1
fi
if grep -q 'Loading manager failed, creating from code' <<<"$output"; then
  echo "The player created a manager from code" >&2
  exit 1
fi
