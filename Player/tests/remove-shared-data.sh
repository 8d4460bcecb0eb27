#!/usr/bin/env bash
# Removes the folder of the bundle tests' shared data folders (support/SharedDataFolders.h), whose files and
# folders are read-only: ctest runs it before the bundle tests and after them.
set -euo pipefail
folder="$1"
if [ -e "$folder" ]; then
  chmod -R u+w "$folder"
  rm -rf "$folder"
fi
