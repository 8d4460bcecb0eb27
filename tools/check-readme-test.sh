#!/usr/bin/env bash
# The README check passes on the tree as it is and fails on each planted fault: a library missing from the
# layout's list, a benchmark program missing from its list, a path in the layout that does not exist, and a
# library whose CMakeLists.txt opens without saying what it holds.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tools/check-readme.py > "$work/out" || { cat "$work/out"; echo "the README check fails on the tree"; exit 1; }

# expect_fault <what was planted> <line the check prints> <arguments...>
expect_fault() {
  local planted=$1 expected=$2
  shift 2
  if tools/check-readme.py "$@" > "$work/out"; then
    echo "the README check passed $planted"; exit 1
  fi
  grep -qF "$expected" "$work/out" || { cat "$work/out"; echo "the README check missed $planted"; exit 1; }
}

grep -v '^- `Runtime/meshes/`' README.md > "$work/no-meshes.md"
expect_fault "a library the layout does not name" "list of the libraries lacks: - \`Runtime/meshes/\`" \
  --readme "$work/no-meshes.md"

grep -v '^- `oxlen_math_bench`' README.md > "$work/no-math-bench.md"
expect_fault "a benchmark program the list does not name" \
  "list of the benchmark programs lacks: - \`oxlen_math_bench\`" --readme "$work/no-math-bench.md"

sed 's|`tools/dependencies.sh`|`tools/no-such-helper.sh`|' README.md > "$work/stale-path.md"
expect_fault "a path that does not exist" "names \`tools/no-such-helper.sh\`, which does not exist" \
  --readme "$work/stale-path.md"

mkdir -p "$work/root/planted"
printf 'add_subdirectory(planted)\n' > "$work/root/CMakeLists.txt"
printf 'oxlen_subsystem(NAME planted)\n' > "$work/root/planted/CMakeLists.txt"
cp README.md "$work/root/README.md"
expect_fault "a library without its opening comment" \
  "planted/CMakeLists.txt opens without a comment that says what the library holds" --root "$work/root"
echo "the README check finds every planted fault"
