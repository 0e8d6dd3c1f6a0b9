#!/bin/sh
# Builds the whole test suite with the address and undefined-behaviour sanitizers into
# build-sanitize/ (the folder the fuzz programs use) and runs it. Extra arguments go to ctest,
# which then runs every test in a process of its own, as the plain suite does.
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
# Every test process is checked for leaks at its exit; the one library that keeps a block to
# the end, fontconfig, is named in the suppressions.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/tests/support/leak_suppressions.txt}
export ASAN_OPTIONS LSAN_OPTIONS
# Runs of many game days (suites named Days...) run only in the plain build: under the
# sanitizers they would take most of CI's time; the soak program covers them there.
if [ $# -gt 0 ]; then
  ctest --output-on-failure -j"$(nproc)" -E '^Days' "$@"
  exit 0
fi

# The programs beside the unit suite (random play, the symbol checks, the SDL back end's tests).
ctest --output-on-failure -j"$(nproc)" -E '^Days' -LE '^unit$'

# The unit suite in shards, each a process that runs its share of the tests one after another.
# Under the sanitizers a process's start and the leak check at its exit (a scan of the game's
# large fixed tables) cost a quarter of a second, as much as most tests, so one process per
# test would spend half the stage on them. Each shard is still checked for leaks at its exit;
# a failing shard prints its whole log and is named below. The shards are the same on every
# machine (VELLMORA_SHARDS sets another count), so that a test that fails only after another
# one of its shard fails alike everywhere.
SHARDS=${VELLMORA_SHARDS:-8}
LOGS=sanitized-shards
rm -rf "$LOGS"
mkdir -p "$LOGS"
START=$(date +%s)
i=0
while [ "$i" -lt "$SHARDS" ]; do
  echo "$i"
  i=$((i + 1))
done | xargs -P "$(nproc)" -I '{}' sh -c '
  GTEST_TOTAL_SHARDS='"$SHARDS"' GTEST_SHARD_INDEX={} ./vellmora_tests --gtest_filter="-Days*" \
    --gtest_brief=1 > '"$LOGS"'/shard{}.log 2>&1 || echo "$?" > '"$LOGS"'/shard{}.failed
  exit 0'
# A shard that stopped at a sanitizer's report, or before its summary, fails the run. One whose
# only failures are tests that fail: those tests run again, each in a process of its own, as
# ctest runs the plain suite. A test that passes there failed only after another test of its
# shard left some state behind; it is named, and the run goes on.
HARD=0
: > "$LOGS/failed-tests"
i=0
while [ "$i" -lt "$SHARDS" ]; do
  LOG="$LOGS/shard$i.log"
  if [ -f "$LOGS/shard$i.failed" ]; then
    if grep -q -e '^==[0-9]*==ERROR: ' -e ': runtime error: ' "$LOG" ||
      ! grep -q '^\[==========\] [0-9]* tests\{0,1\} from .* ran\.' "$LOG"; then
      echo "---- shard $i of $SHARDS stopped (exit $(cat "$LOGS/shard$i.failed")):"
      cat "$LOG"
      HARD=1
    else
      sed -n 's/^\[  FAILED  \] \([A-Za-z0-9_/]*\.[A-Za-z0-9_/]*\).*/\1/p' "$LOG" | sort -u >> "$LOGS/failed-tests"
    fi
  fi
  i=$((i + 1))
done
RAN=$(cat "$LOGS"/shard*.log | sed -n 's/^\[==========\] \([0-9]*\) tests\{0,1\} from.*/\1/p' |
  awk '{ n += $1 } END { print n + 0 }')
echo "Unit suite: $RAN tests in $SHARDS shards, $(( $(date +%s) - START )) s"
[ "$HARD" -eq 0 ] || exit 1
if [ -s "$LOGS/failed-tests" ]; then
  echo "Failed in their shards:"
  sed 's/^/  /' "$LOGS/failed-tests"
  PATTERN=$(sed 's/.*/^&$/' "$LOGS/failed-tests" | paste -sd '|' -)
  echo "Each again in a process of its own:"
  ctest --output-on-failure -j"$(nproc)" -R "$PATTERN"
  echo "WARNING: the tests above pass alone but fail after other tests of their shard: a test"
  echo "leaves state behind that they read. Run one shard with"
  echo "  GTEST_TOTAL_SHARDS=$SHARDS GTEST_SHARD_INDEX=N ./vellmora_tests --gtest_filter=-Days*"
fi
