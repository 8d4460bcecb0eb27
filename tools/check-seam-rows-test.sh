#!/usr/bin/env bash
# The seam row check passes on the tree as it is and fails on each planted mismatch: a filled slot whose row
# says "no", and a "no" row whose slot a source fills.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tools/check-seam-rows.py > "$work/out" || { cat "$work/out"; echo "the seam row check fails on the tree"; exit 1; }

# The audio module fills its slot; its row planted as "no".
sed -E '/`IAudio`/ s/\| [^|]*\|$/| no (planted) |/' docs/seams.md > "$work/audio-says-no.md"
if tools/check-seam-rows.py --doc "$work/audio-says-no.md" > "$work/out"; then
  echo "the seam row check passed a filled slot whose row says no"; exit 1
fi
grep -q "slot of IAudio is not filled" "$work/out"

# A source planted that fills a slot whose row says "no".
mkdir -p "$work/root/Runtime/planted" "$work/root/docs"
cp docs/seams.md "$work/root/docs/seams.md"
printf 'void Planted(OtherLODSystems& systems) { ServiceSlot<OtherLODSystems>::Install(&systems); }\n' \
  > "$work/root/Runtime/planted/Planted.cpp"
if tools/check-seam-rows.py --root "$work/root" > "$work/out"; then
  echo "the seam row check passed a filled slot under a row that says no"; exit 1
fi
grep -q "slot of OtherLODSystems is not filled" "$work/out"
echo "the seam row check finds both planted mismatches"
