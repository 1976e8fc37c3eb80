#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-asan and runs them there; any report fails its test. Not part of CI
# (it takes several times as long as the plain build).
#
#   scripts/sanitize.sh                              every test
#   scripts/sanitize.sh records_tests shell_tests    only these test programs
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-asan "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGEOMETRY_BUILD_BENCHMARKS=OFF \
    -DGEOMETRY_SANITIZERS=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
# Listing the tests at build time is no place for a leak report.
labels=()
if [ $# -eq 0 ]; then
    ASAN_OPTIONS=detect_leaks=0 cmake --build build-asan -j"$(nproc)"
else
    ASAN_OPTIONS=detect_leaks=0 cmake --build build-asan -j"$(nproc)" --target "$@"
    labels=(-L "^($(IFS='|'; echo "$*"))\$")  # one pattern: several -L must all match
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
cd build-asan
ctest --output-on-failure -j"$(nproc)" "${labels[@]}"
