#!/usr/bin/env bash
# Installs what the build needs (Debian packages), configures, builds and runs every test.
#   ./test.sh                 the normal build in build/
#   OXLEN_SANITIZE=address,undefined ./test.sh   a sanitizer build in build-<sanitizers>/, every test
#   OXLEN_SANITIZE=thread ./test.sh              the thread sanitizer build in build-thread/, every test
#   OXLEN_GFX_THREADED_TESTS=0 ./test.sh          without the pixel tests' threaded run (label gfx_threaded)
set -euo pipefail
cd "$(dirname "$0")"
source tools/dependencies.sh
install_dependencies
# Every C++ file must match .clang-format; tools/check-format.sh --fix rewrites the ones that drift.
tools/check-format.sh
# Every service slot has its row in docs/seams.md, and the rows' landed column agrees with the code's installs
# (the row check's own test runs it on the tree and on planted mismatches).
tools/check-seams.sh
tools/check-seam-rows-test.sh
# The README's layout lists every library with the first sentence of its CMakeLists.txt, and its benchmark list is
# what tools/benchmarks.sh --list prints (the check's own test plants each kind of fault first).
tools/check-readme-test.sh
tools/check-readme.py
# Code, comments, docs and file names name no planning documents or work items.
tools/check-wording.sh
# The engine casts its objects by class ID, never with dynamic_cast (the check's test plants one first).
tools/check-class-casts-test.sh
tools/check-class-casts.sh

build_dir=build
# The tests' own code compiles without optimisation (the libraries keep theirs): it is compiled far more often
# than it runs.
extra=(-DOXLEN_TEST_OPTIMIZATION_LEVEL=0)
# CI reads no debugger's information: its builds keep the line tables (-g1) that a sanitizer's report or a
# crash's stack trace shows, and leave the rest out. A developer's build keeps RelWithDebInfo's -g.
ci_debug=()
if [ "${CI:-}" = true ]; then
  ci_debug=(-DOXLEN_DEBUG_LEVEL=1)
  # CI builds the benchmark programs to keep them compiling and runs only the frame driving's five-frame round
  # (a test of label classes): their own code compiles without optimisation there. A developer's build keeps
  # the libraries' level, which their figures need.
  extra+=(-DOXLEN_BENCHMARK_OPTIMIZATION_LEVEL=0)
fi
if [ -n "${OXLEN_SANITIZE:-}" ]; then
  build_dir="build-${OXLEN_SANITIZE//,/-}"
  extra+=("-DOXLEN_SANITIZE=${OXLEN_SANITIZE}" -DOXLEN_BUILD_BENCHMARKS=OFF)
fi

export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
jobs=$(nproc)
cmake -S . -B "$build_dir" -G Ninja -DOXLEN_WERROR=ON "${ci_debug[@]}" "${extra[@]}"
# No library includes a header of a library it does not link (the link graph is CMake's).
tools/check-library-includes.py "$build_dir"
# Every seam runs from a lower library to a higher one, and what fills a slot also empties it.
tools/check-seam-directions.py "$build_dir"
cmake --build "$build_dir" --parallel "$jobs"
# The build compiles its sources in batches; what the change reaches also compiles on its own (a missing include).
OXLEN_STANDALONE_JOBS="$jobs" tools/check-standalone-sources.py "$build_dir"
# Mesa's software rasterizer (llvmpipe) rasterizes on the calling thread: by default it starts a rasterizer
# thread per core in every test process, which only adds handing over and waiting where ctest already runs a
# process per core. A variable given by the caller wins.
export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
# The pixel tests again through a threaded device client (label gfx_threaded); OXLEN_GFX_THREADED_TESTS=0 leaves
# them out.
threaded_tests=()
if [ "${OXLEN_GFX_THREADED_TESTS:-1}" = 0 ]; then
  threaded_tests=(-LE gfx_threaded)
fi
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" --timeout 300 "${threaded_tests[@]}"
# The fuzz targets build with clang only; compiling them here keeps them from rotting.
tools/fuzz.sh --build-only

# CI also runs the tests of the libraries whose tests are quick under the address (with leak detection) and
# undefined-behaviour sanitizers, building only their test executables, at -O1. The sanitizers' options are compiled
# into the executables (cmake/SanitizerOptions.h).
if [ "${CI:-}" = true ] && [ -z "${OXLEN_SANITIZE:-}" ]; then
  sanitized=(foundation objects serialization script_runtime mono platform_foundation platform_fmod rendering meshes lighting
    platform_substance)
  sanitized_dir=build-address-undefined
  cmake -S . -B "$sanitized_dir" -G Ninja -DOXLEN_WERROR=ON -DOXLEN_SANITIZE=address,undefined \
    -DOXLEN_BUILD_BENCHMARKS=OFF -DOXLEN_OPTIMIZATION_LEVEL=1 -DOXLEN_TEST_OPTIMIZATION_LEVEL=0 "${ci_debug[@]}"
  sanitized_targets=("${sanitized[@]/#/oxlen_}")
  cmake --build "$sanitized_dir" --parallel "$jobs" \
    --target "${sanitized_targets[@]/%/_tests}" oxlen_foundation_new_delete_tests
  labels=$(IFS='|'; echo "${sanitized[*]}")
  ctest --test-dir "$sanitized_dir" -L "^(${labels})\$" --output-on-failure --parallel "$jobs" --timeout 300
fi

# CI also runs, under the thread sanitizer, the tests of the libraries that start threads: the job queue and the
# asynchronous reads (foundation), the operation queue and the connection loop (platform_foundation,
# platform_urlconnection), the script runtime's threads (script_runtime), the sound library's mixer and
# streaming threads (platform_fmod, audio), the threaded graphics device (gfx_device), the global
# illumination's workers (platform_enlighten, lighting), the Substance system's processing thread (shaders:
# its library is built here for lighting already, so only its tests are added), the player's loading (player),
# the canvas's batch jobs (text) and networking's connections with the servers it starts as child processes
# (networking: its tests link the engine's libraries with the whole binding list, not the game). Only their
# test executables are built, at -O1 like the address build. The player's bundle tests need the whole engine
# and game built under it: those run under OXLEN_SANITIZE=thread ./test.sh.
if [ "${CI:-}" = true ] && [ -z "${OXLEN_SANITIZE:-}" ]; then
  threaded=(foundation platform_foundation platform_urlconnection script_runtime platform_fmod audio gfx_device
    platform_enlighten lighting shaders player text networking)
  thread_dir=build-thread
  cmake -S . -B "$thread_dir" -G Ninja -DOXLEN_WERROR=ON -DOXLEN_SANITIZE=thread -DOXLEN_BUILD_BENCHMARKS=OFF \
    -DOXLEN_OPTIMIZATION_LEVEL=1 -DOXLEN_TEST_OPTIMIZATION_LEVEL=0 "${ci_debug[@]}"
  threaded_targets=("${threaded[@]/#/oxlen_}")
  cmake --build "$thread_dir" --parallel "$jobs" --target "${threaded_targets[@]/%/_tests}"
  labels=$(IFS='|'; echo "${threaded[*]}")
  # The player label also names the runs of the built player ("player.*"), which this build does not make.
  ctest --test-dir "$thread_dir" -L "^(${labels})\$" -E '^player\.' --output-on-failure --parallel "$jobs" \
    --timeout 300
fi
