#!/bin/sh
# Builds and runs the whole test suite on the headless kit.
set -e
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
ctest --output-on-failure -j"$(nproc)" "$@"
