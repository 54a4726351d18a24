#!/usr/bin/env bash
# Configures and builds (Ninja and ccache when present). Shared by run.sh, test.sh and screenshot.sh.
# Usage: scripts/build.sh [--sanitize] [target...]
#   the optimised program, its tests and the benchmarks go to build/; with --sanitize, the tests built with
#   AddressSanitizer and UndefinedBehaviorSanitizer go to build-san/. No target builds everything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$root/build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  folder=$root/build-san
  options+=(-DVELTMARK_SANITIZE=ON)
fi
command -v ninja >/dev/null 2>&1 && options+=(-G Ninja)
command -v ccache >/dev/null 2>&1 && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Paths below the checkout are hashed as relative ones, so a fresh clone (CI's) finds what this one built.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
if [ ! -f "$folder/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$folder" "${options[@]}"
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
# The fuzz build, started from within this one, takes its parallelism from the environment as well.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --build "$folder" "${targets[@]}"
