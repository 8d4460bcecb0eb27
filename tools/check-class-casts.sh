#!/usr/bin/env bash
# The engine's code casts its objects by class ID (DynamicCast, Runtime/objects/classes/DynamicCast.h), never
# with dynamic_cast: prints each dynamic_cast in the engine's libraries and the binding natives (tests,
# benchmarks and fuzz targets aside) and fails then.
#   tools/check-class-casts.sh [root]   the tree to read (default: this one)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"
folders=()
for folder in Runtime artifacts; do
  [ -d "$folder" ] && folders+=("$folder")
done
[ "${#folders[@]}" -gt 0 ] || exit 0
if grep -rnE '\bdynamic_cast<' --include='*.cpp' --include='*.h' --exclude-dir=tests --exclude-dir=bench \
     --exclude-dir=fuzz "${folders[@]}"; then
  echo "the engine casts its objects with DynamicCast (their class IDs), not dynamic_cast"
  exit 1
fi
