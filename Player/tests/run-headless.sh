#!/usr/bin/env bash
# Runs the built player for 120 frames without a display and checks its start: exit status 0, the engine
# version line, every manager loaded from the data folder rather than created from code, a damaged preferences
# file reported and kept aside, and no common script entry reported as absent from the engine image.
set -uo pipefail
player="$1"
# The preferences live in a config folder of the run's own, holding a file with a number no double holds:
# the player reports it, keeps it aside and starts with empty preferences.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/oxlen3d"
printf '{"format": "OxlenUserDefaults", "version": 1, "values": {"Far": {"type": "double", "value": 1e400}}}\n' \
  >"$config/oxlen3d/UserDefaults.json"
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_CONFIG_HOME="$config" OXLEN_FRAMES=120 "$player" 2>&1)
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
if ! grep -q 'is damaged (it holds a number too large for a double); it was kept as ".*\.corrupt"' <<<"$output" ||
  [ ! -f "$config/oxlen3d/UserDefaults.json.corrupt" ]; then
  echo "The player did not report and keep aside the damaged preferences file" >&2
  exit 1
fi
if grep -E '^Unable to find (type|method) ' <<<"$output" >&2; then
  echo "The player reported common script entries missing from the engine image" >&2
  exit 1
fi
