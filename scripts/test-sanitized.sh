#!/bin/sh
# Builds the whole test suite with the address and undefined-behaviour sanitizers into
# build-sanitize/ (the folder the fuzz programs use) and runs it. Extra arguments go to ctest.
set -e
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=build-sanitize

if [ ! -f "$BUILD/build.ninja" ] && [ ! -f "$BUILD/Makefile" ]; then
  if command -v ninja >/dev/null 2>&1; then GENERATOR="-G Ninja"; else GENERATOR=""; fi
  # shellcheck disable=SC2086
  cmake -S . -B "$BUILD" $GENERATOR -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLMORA_BENCHMARKS=OFF \
    -DVELLMORA_SANITIZE=ON
fi
cmake --build "$BUILD" -j"$(nproc)"
cd "$BUILD"
# Every test process is checked for leaks at its exit (about two fifths more time for the
# suite); the one library that keeps a block to the end, fontconfig, is named in the
# suppressions.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/tests/support/leak_suppressions.txt}
export ASAN_OPTIONS LSAN_OPTIONS
# Runs of many game days (suites named Days...) run only in the plain build: under the
# sanitizers they would take most of CI's time; the soak program covers them there.
ctest --output-on-failure -j"$(nproc)" -E '^Days' "$@"
