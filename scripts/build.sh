#!/bin/sh
# Configures when needed and builds everything into build/, and sets up the game folder build/game.
# Extra arguments are passed to the configure step (and force it).
set -e
cd "$(dirname "$0")/.."
BUILD=build

# A cache can only be reused when it belongs to this source folder and the build files
# of its generator were written: a configure that stopped on an error (a missing package,
# say) leaves CMakeCache.txt behind without build.ninja or Makefile.
cache_usable() {
  cache="$BUILD/CMakeCache.txt"
  [ -f "$cache" ] || return 1
  home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
  [ "$home" = "$(pwd -P)" ] || [ "$home" = "$(pwd)" ] || return 1
  generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
  case "$generator" in
    Ninja) [ -f "$BUILD/build.ninja" ] && command -v ninja >/dev/null 2>&1 ;;
    "Unix Makefiles") [ -f "$BUILD/Makefile" ] ;;
    *) return 1 ;;
  esac
}

if [ $# -gt 0 ] && cache_usable; then
  cmake -S . -B "$BUILD" "$@"
elif ! cache_usable; then
  # Start the configuration afresh; the game folder (and the player's settings in it) stays.
  rm -rf "$BUILD/CMakeCache.txt" "$BUILD/CMakeFiles"
  if command -v ninja >/dev/null 2>&1; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  else
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
fi
cmake --build "$BUILD" -j"$(nproc)"
