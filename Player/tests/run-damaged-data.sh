#!/usr/bin/env bash
# Runs the built player headless on damaged copies of its data folder: every file of the folder cut at
# several lengths, and with a few bytes flipped at several places. Each run must end by itself with status 0
# (the damage went unseen) or 1 with the reason printed, and must print no sanitizer report. A damaged level
# file ("levelN", the file of scene N + 1) is read by loading its scene after the first (OXLEN_SCENE), since a
# run of a few frames never leaves the first scene.
#   run-damaged-data.sh <player> [damages per file, default 8: half of them cuts, half flips]
set -uo pipefail
player="$1"
per_file="${2:-8}"
cuts=$(((per_file + 1) / 2))
flips=$((per_file / 2))
data="$(dirname "$player")/Data"
# The copies live beside the player, so that the player can be linked into them (it finds its data folder
# beside its executable).
work=$(mktemp -d "$(dirname "$player")/damaged-data.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"

failures=0
runs=0
# Runs the player of the case folder and judges how it ended; $1 names the damage.
# $2 is the scene to load after the first one, 0 for none.
judge() {
  local damage="$1" scene="$2" output status
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_CONFIG_HOME="$work/config" OXLEN_FRAMES=5 \
    OXLEN_SCENE="$scene" timeout 120 "$work/case/$(basename "$player")" 2>&1)
  status=$?
  runs=$((runs + 1))
  local fault=""
  if grep -qE 'Sanitizer|runtime error:' <<<"$output"; then
    fault="a sanitizer report"
  elif [ "$status" -eq 124 ]; then
    fault="no end within 120 s"
  elif [ "$status" -eq 1 ] && [ -z "$output" ]; then
    fault="status 1 without a reason"
  elif [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
    fault="status $status"
  fi
  if [ -n "$fault" ]; then
    failures=$((failures + 1))
    printf '%s: %s\n%s\n' "$damage" "$fault" "$(tail -n 40 <<<"$output")" >&2
  fi
}

for file in "$data"/*; do
  name=$(basename "$file")
  size=$(stat -c %s "$file")
  scene=0
  if [[ "$name" =~ ^level([0-9]+)$ ]]; then
    scene=$((BASH_REMATCH[1] + 1))
  fi
  [ "$size" -gt 0 ] || continue
  for ((k = 0; k < cuts + flips; ++k)); do
    rm -rf "$work/case"
    mkdir -p "$work/case"
    ln "$player" "$work/case/" 2>/dev/null || cp "$player" "$work/case/"
    cp -r "$data" "$work/case/Data"
    target="$work/case/Data/$name"
    if ((k < cuts)); then
      length=$((size * k / cuts))
      truncate -s "$length" "$target"
      judge "$name cut to $length of $size bytes" "$scene"
    else
      # Four bytes inverted at a place spread over the file by a multiplicative hash.
      offset=$(((k * 2654435761) % size))
      python3 - "$target" "$offset" <<'EOF'
import sys
path, offset = sys.argv[1], int(sys.argv[2])
with open(path, "r+b") as f:
    f.seek(offset)
    data = f.read(4)
    f.seek(offset)
    f.write(bytes(b ^ 0xFF for b in data))
EOF
      judge "$name with 4 bytes flipped at $offset of $size" "$scene"
    fi
  done
done
echo "$runs runs on damaged data folders, $failures ended badly"
[ "$failures" -eq 0 ]
