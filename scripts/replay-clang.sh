#!/bin/sh
# Builds the game with clang and replays the full-size world's first game days against
# tests/golden, the hashes GCC's build recorded. A seed's history must not hang on the
# compiler: on the order it gives a call's arguments, on its inlining or its floating point.
#
# Clang cannot store the texts as Shift-JIS from the UTF-8 sources, so it builds a copy of
# them (build-clang/src) whose texts scripts/sjis_literals.py has written as escapes.
# Extra arguments go to world_replay (say --days 30 --check FILE for a longer recording).
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
OUT=build-clang
rm -rf "$OUT/src"
mkdir -p "$OUT/src"
cp -r CMakeLists.txt main tools fuzz screenset "$OUT/src/"
python3 scripts/sjis_literals.py "$OUT/src"
if [ ! -f "$OUT/build/build.ninja" ]; then
  rm -rf "$OUT/build"
  cmake -S "$OUT/src" -B "$OUT/build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
    -DVELLMORA_TEXT_ESCAPED=ON -DVELLMORA_TESTS=OFF -DVELLMORA_BENCHMARKS=OFF
fi
cmake --build "$OUT/build" -j"$(nproc)" --target world_replay game_folder
rm -rf "$OUT/build/replay_work"
"$OUT/build/world_replay" --game "$OUT/build/game-full" --work "$OUT/build/replay_work" \
  --check tests/golden/replay_full_world.txt --days 10 "$@"
