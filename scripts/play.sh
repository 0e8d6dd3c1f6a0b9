#!/bin/sh
# One command: install what is missing, build, set up the game folder and start the game.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build/game
exec ./main
