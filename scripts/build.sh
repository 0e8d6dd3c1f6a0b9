#!/bin/sh
# Configures and builds everything into build/, and sets up the game folder build/game.
set -e
cd "$(dirname "$0")/.."
GEN=""
if command -v ninja >/dev/null 2>&1; then GEN="-G Ninja"; fi
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build $GEN -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build build -j"$(nproc)"
