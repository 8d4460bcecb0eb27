#!/usr/bin/env bash
# Every service slot of the engine's code (a ServiceSlot<Type> outside tests, benchmarks and fuzz targets) has a
# row in docs/seams.md that names its type in backquotes. Prints each type without a row and fails then.
set -euo pipefail
cd "$(dirname "$0")/.."

types=$(grep -rhoE 'ServiceSlot<(const )?[A-Za-z0-9_:]+' \
          --include='*.cpp' --include='*.h' --exclude-dir=tests --exclude-dir=bench --exclude-dir=fuzz \
          Runtime Platform Classes Player script_api artifacts tools sprite_ui ui_package game Assets |
        sed -E 's/^ServiceSlot<(const )?//; s/^.*:://' | sort -u)

missing=0
for type in $types; do
  # The template parameter of ServiceSlot.h itself names no slot.
  [ "$type" = Service ] && continue
  if ! grep -qE "^\|.*\`([^\`]*[^A-Za-z0-9_])?${type}([^A-Za-z0-9_][^\`]*)?\`" docs/seams.md; then
    echo "docs/seams.md has no row for the service slot of ${type}"
    missing=1
  fi
done
exit "$missing"
