#!/usr/bin/env bash
# Builds the player and its data folder, then starts the player; further arguments go to the player.
#   ./run.sh                   a window when a display exists, headless otherwise
#   OXLEN_FRAMES=120 ./run.sh  ends the player after 120 frames
# It installs the Debian packages that are missing and reuses the build folder of ./test.sh (build/).
set -euo pipefail
cd "$(dirname "$0")"
source tools/dependencies.sh
install_dependencies

export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DOXLEN_WERROR=ON
fi
cmake --build build --parallel "$(nproc)" --target morrowcart oxlen_player_data
exec build/Player/Morrowcart "$@"
