#!/usr/bin/env bash
# Runs the built player for 60 frames on SDL's disk audio driver and checks what it wrote: after the first
# non-silent frame, both channels carry the first scene's chime (a 16-bit mono clip played in 2D at full
# volume), frame for frame.
set -uo pipefail
player="$1"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" \
  OXLEN_FRAMES=60 "$player" >"$out/console.txt" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  cat "$out/console.txt"
  echo "The player ended with status $status" >&2
  exit 1
fi
python3 - "$out/audio.raw" <<'PYTHON'
import array
import math
import sys

samples = array.array("f")
with open(sys.argv[1], "rb") as raw:
    data = raw.read()
samples.frombytes(data[: len(data) // 4 * 4])
first = next((index for index, value in enumerate(samples) if value != 0.0), None)
if first is None:
    sys.exit("The player wrote only silence")
first -= first % 2


def chime(frame):
    # The chime of tools/datafolder/AudioScene.cpp: E6 then C6, each fading out, 0.4 of full scale.
    half = 14400
    t = (frame if frame < half else frame - half) / 48000.0
    tone = 1318.51 if frame < half else 1046.5
    return round(0.4 * 32767.0 * math.exp(-t / 0.12) * math.sin(2.0 * math.pi * tone * t)) / 32768.0


# The chime's frame 0 is silent, so the first heard frame is its frame 1.
frames = min(20000, (len(samples) - first) // 2)
worst = max(
    max(abs(samples[first + 2 * index] - chime(index + 1)), abs(samples[first + 2 * index + 1] - chime(index + 1)))
    for index in range(frames)
)
if frames < 20000 or worst > 1e-4:
    sys.exit(f"The written samples differ from the chime: {frames} frames compared, largest difference {worst}")
print(f"The chime's first {frames} frames were written (largest difference {worst})")
PYTHON
