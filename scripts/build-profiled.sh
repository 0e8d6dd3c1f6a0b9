#!/bin/sh
# A profile-guided build in build-profiled/: the game is built with counters, plays the
# replay's first three game days on the full-size world (checked against the golden file, so
# the counted run is the recorded history), and is built again with what the counters found.
# Its game folder is build-profiled/game; the benchmarks are built too. Extra arguments go
# to both configures.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
OUT=build-profiled
PROFILE="$(pwd)/$OUT/profile"
# The compiler cache cannot tell one profile from another: build without it.
export CCACHE_DISABLE=1
rm -rf "$PROFILE" "$OUT/train"
cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLMORA_TESTS=OFF \
  -DVELLMORA_PROFILE=generate -DVELLMORA_PROFILE_DIR="$PROFILE" "$@"
cmake --build "$OUT" -j"$(nproc)" --target world_replay game_folder
"$OUT/world_replay" --game "$OUT/game-full" --work "$OUT/train" \
  --check tests/golden/replay_full_world.txt --days 3
cmake -S . -B "$OUT" -DVELLMORA_PROFILE=use "$@"
cmake --build "$OUT" -j"$(nproc)"
