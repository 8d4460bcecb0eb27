#!/usr/bin/env bash
# The cast check passes on the tree as it is and fails on a planted dynamic_cast in an engine library.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tools/check-class-casts.sh > "$work/out" || { cat "$work/out"; echo "the cast check fails on the tree"; exit 1; }

mkdir -p "$work/root/Runtime/planted"
printf 'Collider* Planted(Component* c) { return dynamic_cast<Collider*>(c); }\n' \
  > "$work/root/Runtime/planted/Planted.cpp"
if tools/check-class-casts.sh "$work/root" > "$work/out"; then
  echo "the cast check passed a planted dynamic_cast"; exit 1
fi
grep -q "Runtime/planted/Planted.cpp:1:" "$work/out"
echo "the cast check finds the planted dynamic_cast"
