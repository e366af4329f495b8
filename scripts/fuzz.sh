#!/usr/bin/env bash
# Builds the game-file fuzz target (the CMake option SUDOKU_FUZZ: libFuzzer,
# ASan and UBSan, with Clang) in build-fuzz/, and runs it for a bounded number
# of inputs starting from the seed corpus. The target reads each input as a
# game file and plays a few operations on a game it took (the bytes after the
# file say which). Any crash, leak, timeout or failed check makes the script
# fail.
#   fuzz.sh [runs]   (default 200000)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200000}
out=build-fuzz

CXX=${FUZZ_CXX:-clang++} BUILD_TARGET=game_file_fuzz \
  scripts/build.sh "$out" -DSUDOKU_FUZZ=ON -DSUDOKU_BUILD_APP=OFF -DSUDOKU_BUILD_BENCH=OFF

# The fuzzer adds what it finds to its first corpus directory: give it a copy.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/fuzz/corpus/* "$work/"
"$out/tests/game_file_fuzz" -runs="$runs" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$out/" "$work"
