#!/usr/bin/env bash
# Configures and builds one build tree: build.sh <dir> [cmake options...]
# BUILD_TARGET=<name> builds only that target and what it needs;
# CMAKE_BUILD_PARALLEL_LEVEL=<n> caps the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
