#!/usr/bin/env bash
# Runs the data folder builder twice into fresh folders and fails unless both hold the same files with the
# same bytes.
set -euo pipefail
builder="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$builder" "$work/first"
"$builder" "$work/second"
diff -r "$work/first" "$work/second"
test -s "$work/first/mainData"
