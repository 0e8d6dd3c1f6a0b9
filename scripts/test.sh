#!/bin/sh
# Installs what is missing, builds and runs the whole test suite on the headless kit.
# Extra arguments go to ctest.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build
ctest --output-on-failure -j"$(nproc)" "$@"
