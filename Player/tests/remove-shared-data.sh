#!/usr/bin/env bash
# Removes the bundle tests' shared data folders (support/SharedDataFolders.h) that no test process uses: each
# named folder's copies (read-only) go under its write lock, where its use lock is free; a copy that a test of
# another run of the build uses stays for that run's own removal. ctest runs it before the bundle tests and
# after them.
set -euo pipefail
shopt -s nullglob
folder="$1"
[ -d "$folder" ] || exit 0
for named in "$folder"/*/; do
  named="${named%/}"
  status=0
  flock -x "$named/write.lock" flock -x -n -E 75 "$named/use.lock" bash -c '
    for copy in "$1"/*; do
      case "$copy" in *.lock) continue ;; esac
      chmod -R u+w "$copy"
      rm -rf "$copy"
    done' remove-copies "$named" || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 75 ]; then
    exit "$status"
  fi
done
