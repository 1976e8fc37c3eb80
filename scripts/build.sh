#!/usr/bin/env bash
# Configures and builds into ./build (Release with debug info): the targets
# named as arguments, or everything.
set -euo pipefail
cd "$(dirname "$0")/.."
# Ninja: a build with nothing to do takes a fraction of a second, so that a
# start of the program through run.sh is quick.
if [ -f build/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' build/CMakeCache.txt; then
  rm -rf build/CMakeCache.txt build/CMakeFiles  # a folder made by another generator
fi
# Once configured, the build itself configures again when a CMake file or the
# set of sources changes.
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
