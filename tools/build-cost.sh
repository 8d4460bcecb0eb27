#!/usr/bin/env bash
# Measures what a cold CI run costs: clones the tree into a temporary folder, runs `.ci/run` there with the
# compiler cache disabled, and prints the user+system CPU seconds of the whole run, of each build (configure and
# compile of the normal, the fuzz and the sanitizer build folder), of the test runs, and the ten costliest
# compile steps of ninja's logs.
#   tools/build-cost.sh [revision]            (default HEAD; the clone is removed afterwards)
#   OXLEN_BUILD_COST_KEEP=1 tools/build-cost.sh    keeps the clone and prints where it is (a failed run keeps it
#                                                   always)
# The run's output goes to build-cost.log in the clone; the figures go to standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
revision="${1:-HEAD}"
source_tree="$PWD"

work=$(mktemp -d "${TMPDIR:-/tmp}/oxlen-build-cost.XXXXXX")
clone="$work/tree"
shims="$work/shims"
times="$work/times"
git clone --quiet --no-hardlinks "$source_tree" "$clone"
# The shared test data (the public test pictures) lies beside a checkout; the clone sees the same.
for shared in "$source_tree/../shared" "$source_tree/../../shared"; do
  if [ -d "$shared/corpora" ]; then
    ln -s "$(cd "$shared" && pwd)" "$work/shared"
    break
  fi
done
git -C "$clone" checkout --quiet "$revision"

# cmake and ctest are wrapped so that each call's CPU time (its own and its children's: ninja, the compilers,
# the linkers, the tests) is written to the times file with the build folder it worked on.
mkdir -p "$shims"
for tool in cmake ctest; do
  real=$(command -v "$tool")
  cat >"$shims/$tool" <<EOF
#!/usr/bin/env bash
folder=""
previous=""
for argument in "\$@"; do
  case "\$previous" in
    -B | --build | --test-dir) folder="\$argument" ;;
  esac
  previous="\$argument"
done
exec /usr/bin/time -a -o "$times" -f "$tool \${folder:-none} %U %S" "$real" "\$@"
EOF
  chmod +x "$shims/$tool"
done
: >"$times"

status=0
start=$(date +%s)
(cd "$clone" && CCACHE_DISABLE=1 PATH="$shims:$PATH" /usr/bin/time -o "$work/total" -f "%U %S" bash .ci/run) \
  >"$clone/build-cost.log" 2>&1 || status=$?
elapsed=$(($(date +%s) - start))

echo "revision $(git -C "$clone" rev-parse --short HEAD), .ci/run exit status $status, ${elapsed} s wall time, $(nproc) cores"
grep -E "tests passed|tests failed" "$clone/build-cost.log" || true
sed -n '/The following tests FAILED/,/^Errors while running/p' "$clone/build-cost.log"
# time writes "Command exited with non-zero status N" above the figures when the run fails.
tail -n 1 "$work/total" | awk '{ printf "whole run               %8.0f s user+sys (%.0f user, %.0f sys)\n", $1 + $2, $1, $2 }'
# A build folder's figure is its configure and its compile; the test runs are summed apart.
awk '
  $1 == "cmake" { build[$2] += $3 + $4 }
  $1 == "ctest" { tests += $3 + $4 }
  END {
    for (folder in build) printf "build %-17s %8.0f s user+sys\n", folder, build[folder]
    printf "tests (ctest)           %8.0f s user+sys\n", tests
  }' "$times" | sort
echo "ten costliest compile steps (ninja's wall time of the step, ms):"
# awk reads the whole list: head would stop reading early, and sort's broken pipe would end this script (pipefail)
# before the clone is removed.
for log in "$clone"/build*/.ninja_log; do
  folder=$(basename "$(dirname "$log")")
  awk -v folder="$folder" '!/^#/ && $4 ~ /\.o$/ { print $2 - $1, folder "/" $4 }' "$log"
done | sort -rn | awk 'NR <= 10'

if [ "${OXLEN_BUILD_COST_KEEP:-}" = 1 ] || [ "$status" -ne 0 ]; then
  echo "clone kept in $clone (the run's output: $clone/build-cost.log)"
else
  rm -rf "$work"
fi
exit $status
