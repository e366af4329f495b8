#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: the main build
# (engine, window and the real program under Xvfb), then the engine again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

scripts/build.sh build
(cd build && ctest --output-on-failure -j"$jobs")

scripts/build.sh build-asan -DSUDOKU_SANITIZE=ON -DSUDOKU_BUILD_APP=OFF -DSUDOKU_BUILD_BENCH=OFF
(cd build-asan && ctest --output-on-failure -j"$jobs")
scripts/fuzz.sh
