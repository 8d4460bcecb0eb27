#!/usr/bin/env bash
# Runs the built player headless with OXLEN_SCENE naming a scene of the build settings, and with a name the
# build settings lack. The named field scene "Road" loads after the first scene: the run ends with status 0,
# reports no missing scene, and its last frame differs from the first scene's; the unknown name is reported
# and the run goes on in the first scene, ending with status 0.
set -uo pipefail
player="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    OXLEN_FRAMES=30 "$@" "$player" 2>&1
}
first=$(run OXLEN_SCREENSHOT="$home/first.png")
status=$?
if [ "$status" -ne 0 ]; then
  printf '%s\n' "$first"
  echo "The player ended with status $status on the first scene" >&2
  exit 1
fi
road=$(run OXLEN_SCENE=Road OXLEN_SCREENSHOT="$home/road.png")
status=$?
if [ "$status" -ne 0 ] || grep -q "couldn't be loaded" <<<"$road"; then
  printf '%s\n' "$road"
  echo "The player did not load the named scene Road (status $status)" >&2
  exit 1
fi
if [ ! -f "$home/road.png" ] || cmp -s "$home/first.png" "$home/road.png"; then
  echo "The last frame with the named scene Road is missing or the first scene's" >&2
  exit 1
fi
unknown=$(run OXLEN_SCENE=Nowhere)
status=$?
if [ "$status" -ne 0 ] || ! grep -q "Scene 'Nowhere' (-1) couldn't be loaded" <<<"$unknown"; then
  printf '%s\n' "$unknown"
  echo "The player did not report the unknown scene name or ended with status $status" >&2
  exit 1
fi
