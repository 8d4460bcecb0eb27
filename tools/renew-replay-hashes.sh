#!/usr/bin/env bash
# Renews the player's recorded success road and its golden state hashes (Player/tests/replays), on purpose,
# after a change that alters the game's outcome: the road's scripted test plays it again with its recording
# written, and this script says which checkpoints' hashes changed before it puts the new files in the tree.
#   tools/renew-replay-hashes.sh [build folder]        (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
tests="$build/Player/bundle_tests/oxlen_player_bundle_tests"
replays=Player/tests/replays
if [ ! -x "$tests" ]; then
  echo "no $tests: build oxlen_player_bundle_tests first" >&2
  exit 1
fi
written="$(mktemp -d)"
trap 'rm -rf "$written"' EXIT
OXLEN_REPLAY_WRITE_FOLDER="$written" "$tests" --gtest_also_run_disabled_tests \
  --gtest_filter=RunEndSceneTest.DISABLED_WritesTheSuccessRoadsRecording >"$written/log" 2>&1 || {
  tail -n 40 "$written/log" >&2
  echo "the success road did not play to its end: nothing renewed" >&2
  exit 1
}
for file in success-road.recording success-road.hashes; do
  if [ ! -s "$written/$file" ]; then
    echo "the road wrote no $file: nothing renewed" >&2
    exit 1
  fi
done
if [ -f "$replays/success-road.hashes" ]; then
  changed="$(diff <(sed 's/ state / /' "$replays/success-road.hashes") \
                  <(sed 's/ state / /' "$written/success-road.hashes") | grep '^>' | cut -d' ' -f3 | tr '\n' ' ' || true)"
  if [ -z "$changed" ]; then
    echo "no checkpoint's state changed"
  else
    echo "checkpoints whose state changed (their frames): $changed"
  fi
  if ! cmp -s "$replays/success-road.recording" "$written/success-road.recording"; then
    echo "the recording changed: $(diff "$replays/success-road.recording" "$written/success-road.recording" | grep -c '^[<>]') lines"
  fi
fi
mkdir -p "$replays"
cp "$written/success-road.recording" "$written/success-road.hashes" "$replays/"
echo "renewed $replays/success-road.recording and $replays/success-road.hashes"
