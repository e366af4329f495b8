#!/usr/bin/env bash
# Builds the game-file fuzz target with libFuzzer, ASan and UBSan against the
# engine sources in build-fuzz/, and runs it for a bounded number of inputs
# starting from the seed corpus. Any crash, leak, timeout or failed check
# makes the script fail.
#   fuzz.sh [runs]   (default 200000)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200000}
out=build-fuzz
mkdir -p "$out/obj"

cxx=${FUZZ_CXX:-clang++}
flags=(-std=c++17 -g -O1 -Wall -Wextra -UNDEBUG -fno-omit-frame-pointer
       -fsanitize=address,undefined -fno-sanitize-recover=undefined -Iengine)

# Compile each source that changed since its object, two at a time.
sources=(engine/*.cpp tests/fuzz/game_file_fuzz.cpp)
pids=()
for src in "${sources[@]}"; do
  obj="$out/obj/$(echo "$src" | tr / _).o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || [ -n "$(find engine -name '*.h' -newer "$obj" -print -quit)" ]; then
    "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src" -o "$obj" &
    pids+=($!)
    if [ ${#pids[@]} -ge 2 ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
  fi
done
for pid in "${pids[@]}"; do wait "$pid"; done
objects=()
for src in "${sources[@]}"; do objects+=("$out/obj/$(echo "$src" | tr / _).o"); done
# Link only the objects of the current sources.
"$cxx" "${flags[@]}" -fsanitize=fuzzer "${objects[@]}" -o "$out/game_file_fuzz"

# The fuzzer adds what it finds to its first corpus directory: give it a copy.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/fuzz/corpus/* "$work/"
"$out/game_file_fuzz" -runs="$runs" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$out/" "$work"
