#!/usr/bin/env bash
# Runs every benchmark program of the build and prints one table of their checked figures: benchmark, figure,
# measured (median [lowest-highest]), target, met or missed ("-" for a figure shown without a target). Each
# program prints its figures as lines
# starting with "figure: " (Runtime/foundation/bench/BenchmarkFigures.h); a program that prints none, fails
# or runs out of time gets a row saying so. Figures are ratios or rates measured against peers in the same
# process, so they hold on a loaded machine better than times do.
#
#   tools/benchmarks.sh [--build] [build folder] [name filter]
#   tools/benchmarks.sh --list     the programs, one "- `name` (folder)" line each: the README's list
#
# The build folder (default build-rel) should be configured with -DCMAKE_BUILD_TYPE=RelWithDebInfo;
# --build builds the benchmark programs first (-j 6). Each program's whole output is kept in
# <build folder>/benchmark-logs/<program>.log. OXLEN_BENCHMARK_TIMEOUT (seconds, default 900) bounds each.
set -u
cd "$(dirname "$0")/.."

# "folder name" of every benchmark program the CMake files define.
list_programs() {
    git ls-files '*CMakeLists.txt' | while read -r list; do
        grep -oE '(add_executable\(|oxlen_benchmark\(NAME )oxlen_[a-z0-9_]*bench[a-z]*' "$list" |
            sed -E 's/^(add_executable\(|oxlen_benchmark\(NAME )//' |
            while read -r name; do echo "$(dirname "$list") $name"; done
    done | sort -k2
}

if [ "${1:-}" = "--list" ]; then
    list_programs | while read -r folder name; do echo "- \`$name\` ($folder)"; done
    exit 0
fi

build_first=0
if [ "${1:-}" = "--build" ]; then
    build_first=1
    shift
fi
build=${1:-build-rel}
filter=${2:-}
timeout_seconds=${OXLEN_BENCHMARK_TIMEOUT:-900}

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    echo "no configured build in $build" >&2
    exit 1
fi

programs=$(list_programs | grep -- "$filter")

if [ "$build_first" = 1 ]; then
    cmake --build "$build" --parallel 6 --target $(echo "$programs" | awk '{print $2}') || exit 1
fi

logs="$build/benchmark-logs"
mkdir -p "$logs"
table=$(mktemp)
trap 'rm -f "$table"' EXIT

while read -r folder name; do
    [ -n "$name" ] || continue
    program="$build/$folder/$name"
    [ "$folder" = "." ] && program="$build/$name"
    if [ ! -x "$program" ]; then
        printf '%s\t(not built)\t-\t-\t-\n' "$name" >>"$table"
        continue
    fi
    echo "running $name" >&2
    # The programs find their data relative to the build folder they were built in, as they do by hand.
    (cd "$(dirname "$program")" && timeout "$timeout_seconds" "./$name") >"$logs/$name.log" 2>&1
    status=$?
    figures=$(grep -a '^figure: ' "$logs/$name.log" | sed 's/^figure: //')
    if [ -n "$figures" ]; then
        echo "$figures" | awk -F' [|] ' -v name="$name" '{printf "%s\t%s\t%s\t%s\t%s\n", name, $1, $2, $3, $4}' >>"$table"
    fi
    if [ "$status" = 124 ]; then
        printf '%s\t(ran out of time after %s s)\t-\t-\t-\n' "$name" "$timeout_seconds" >>"$table"
    elif [ "$status" != 0 ]; then
        printf '%s\t(exited with %s)\t-\t-\t-\n' "$name" "$status" >>"$table"
    elif [ -z "$figures" ]; then
        printf '%s\t(printed no figure)\t-\t-\t-\n' "$name" >>"$table"
    fi
done <<<"$programs"

echo
printf '%-38s %-58s %-28s %-18s %s\n' benchmark figure measured target result
awk -F'\t' '{printf "%-38s %-58s %-28s %-18s %s\n", $1, $2, $3, $4, $5}' "$table"
met=$(awk -F'\t' '$5 == "met"' "$table" | wc -l)
missed=$(awk -F'\t' '$5 == "missed"' "$table" | wc -l)
untargeted=$(awk -F'\t' '$5 == "-" && $4 == "target none"' "$table" | wc -l)
other=$(awk -F'\t' '$5 != "met" && $5 != "missed" && $4 != "target none"' "$table" | wc -l)
echo
echo "$met met, $missed missed, $untargeted figures without a target, $other programs without a figure"
