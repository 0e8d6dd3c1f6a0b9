#!/bin/sh
# Builds the fuzz programs with the address and undefined-behaviour sanitizers into
# build-sanitize/ and runs them side by side, each on its own scratch copy of the sample
# game folder.
#
#   scripts/fuzz.sh                       the CI amounts: a fixed number of inputs each,
#                                         about a minute in all on two cores
#   scripts/fuzz.sh --seconds 900         every program for 15 minutes
#   scripts/fuzz.sh --seconds 900 --seed 7
#   FUZZ_PROGRAMS=fuzz_world scripts/fuzz.sh --seconds 3600
#
# Options after the script name go to every program (see `build-sanitize/fuzz_world --help`).
# A finding stops its program with the sanitizer's report and a replay command line
# (--seed S --first N --iterations 1) that reruns the one input.
set -e
cd "$(dirname "$0")/.."
BUILD=build-sanitize

if [ ! -f "$BUILD/build.ninja" ] && [ ! -f "$BUILD/Makefile" ]; then
  if command -v ninja >/dev/null 2>&1; then GENERATOR="-G Ninja"; else GENERATOR=""; fi
  # shellcheck disable=SC2086
  cmake -S . -B "$BUILD" $GENERATOR -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLMORA_BENCHMARKS=OFF \
    -DVELLMORA_SANITIZE=ON
fi
cmake --build "$BUILD" --target fuzz_programs -j"$(nproc)"

PROGRAMS=${FUZZ_PROGRAMS:-"fuzz_settings fuzz_pictures fuzz_world fuzz_save_slot"}
# Inputs per program in the CI amounts (measured on the sanitizer build: about 7000 a minute
# for settings, 25000 for pictures, 50 for the world; a save slot is saved once, then each
# input loads the whole slot).
ci_amount() {
  case "$1" in
    fuzz_settings) echo "--iterations 3000" ;;
    fuzz_pictures) echo "--iterations 8000" ;;
    fuzz_world) echo "--iterations 40" ;;
    fuzz_save_slot) echo "--iterations 60" ;;
    *) echo "--iterations 100" ;;
  esac
}

cd "$BUILD"
LOGS=""
PIDS=""
for p in $PROGRAMS; do
  if [ $# -gt 0 ]; then ARGS="$*"; else ARGS=$(ci_amount "$p"); fi
  echo "== $p $ARGS"
  # shellcheck disable=SC2086
  ./"$p" $ARGS >"$p.log" 2>&1 &
  PIDS="$PIDS $!"
  LOGS="$LOGS $p.log"
done

STATUS=0
for pid in $PIDS; do
  if ! wait "$pid"; then STATUS=1; fi
done
for log in $LOGS; do
  # libpng reports every damaged picture on its own; those lines are expected.
  grep -v '^libpng ' "$log" | tail -n 40
done
if [ $STATUS -ne 0 ]; then
  echo "fuzzing found a fault: see the report above and $BUILD/*.log" >&2
fi
exit $STATUS
