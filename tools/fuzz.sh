#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, the address and undefined-behaviour sanitizers and fuzzer coverage, and
# runs each for a bounded time. test.sh (and so CI) runs the build alone, so that the targets keep compiling.
#   tools/fuzz.sh [seconds per target]        (default 60)
#   tools/fuzz.sh --build-only                builds the targets and runs nothing
# Findings (crash-*, leak-*, timeout-* files) are left in build-fuzz/findings/; the corpus grows in
# build-fuzz/corpus/<target>/, which starts from the target's seeds in tools/fuzz-seeds/<target>/ when it has any.
# The build is optimised at -O1, as libFuzzer's targets usually are, and keeps the line tables of the findings'
# stack traces (-g1) and no further debug information.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/dependencies.sh
# Debian's clang 16: the default clang (14) has no std::source_location, which the test executables' support
# uses, so under it only the fuzz targets could build with these sanitizers.
OXLEN_PACKAGES+=(clang-16 libclang-rt-16-dev)
install_dependencies

build_only=0
seconds=60
case "${1:-}" in
  --build-only) build_only=1 ;;
  "") ;;
  *) seconds="$1" ;;
esac
build_dir=build-fuzz
targets=(oxlen_fuzz_type_tree_reader oxlen_fuzz_stream_reader oxlen_fuzz_serialized_file_reader oxlen_fuzz_pvrtc
  oxlen_fuzz_cache_info_files oxlen_fuzz_guided_read oxlen_fuzz_web_stream oxlen_fuzz_program_text
  oxlen_fuzz_texture_levels oxlen_fuzz_save_reader oxlen_fuzz_prismatica_scanner oxlen_fuzz_vertex_data
  oxlen_fuzz_mesh
  oxlen_fuzz_image_decoding oxlen_fuzz_achievement_counts oxlen_fuzz_font oxlen_fuzz_rich_text
  oxlen_fuzz_prismatica_parser oxlen_fuzz_user_defaults oxlen_fuzz_info_plist
  oxlen_fuzz_bitmap_font oxlen_fuzz_flow_texts
  oxlen_fuzz_net_bit_stream oxlen_fuzz_net_frames oxlen_fuzz_net_messages oxlen_fuzz_rpc_invoke oxlen_fuzz_net_state
  oxlen_fuzz_master_server oxlen_fuzz_connection_tester oxlen_fuzz_nat_frames oxlen_fuzz_net_servers
  oxlen_fuzz_gamekit_responses oxlen_fuzz_audio_sound oxlen_fuzz_mpeg_sound oxlen_fuzz_tracker_sound
  oxlen_fuzz_remote_save
  oxlen_fuzz_url_texts oxlen_fuzz_label_text oxlen_fuzz_movie_file oxlen_fuzz_player_classes oxlen_fuzz_game_restore
  oxlen_fuzz_script_fields oxlen_fuzz_property_file
  oxlen_fuzz_cooked_mesh oxlen_fuzz_avatar_memory oxlen_fuzz_controller_blobs
  oxlen_fuzz_mixer_definition
  oxlen_fuzz_credentials oxlen_fuzz_gi_data oxlen_fuzz_substance_assembly oxlen_fuzz_procedural_cache
  oxlen_fuzz_input_recording)

# CI builds the targets only to keep them compiling and runs none: there they compile without optimisation or line
# tables, in about half the processor time.
optimization=1
debug=1
if [ "$build_only" -eq 1 ] && [ "${CI:-}" = true ]; then
  optimization=0
  debug=0
fi

export CCACHE_BASEDIR="$PWD"
CC=clang-16 CXX=clang++-16 cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOXLEN_SANITIZE=address,undefined \
  -DOXLEN_BUILD_FUZZERS=ON \
  -DOXLEN_BUILD_BENCHMARKS=OFF \
  -DOXLEN_DEBUG_LEVEL="$debug" \
  -DOXLEN_OPTIMIZATION_LEVEL="$optimization" \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link -fno-sanitize-recover=all" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -fno-sanitize-recover=all"
cmake --build "$build_dir" --parallel "${OXLEN_FUZZ_JOBS:-4}" --target "${targets[@]}"
if [ "$build_only" -eq 1 ]; then
  exit 0
fi

mkdir -p "$build_dir/findings"
status=0
for target in "${targets[@]}"; do
  corpus="$build_dir/corpus/$target"
  mkdir -p "$corpus"
  seeds=()
  if [ -d "tools/fuzz-seeds/$target" ]; then
    seeds=("tools/fuzz-seeds/$target")
  fi
  echo "== $target for ${seconds}s"
  "$build_dir/Runtime/serialization/fuzz/$target" "$corpus" "${seeds[@]}" \
    -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build_dir/findings/$target-" -print_final_stats=1 || status=1
done
exit $status
