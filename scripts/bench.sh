#!/usr/bin/env bash
# Builds and runs the benchmarks: the paint, the click and the parser against the floor of one fill
# of the frame (bench/grafexp_bench, with the ratios at the end), then the program's start and peak
# memory against a minimal SDL2 program under Xvfb (scripts/bench-startup.sh). Arguments go to the
# benchmark program (for example --benchmark_repetitions=5). The build directory is
# GRAFEXP_BUILD_DIR (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${GRAFEXP_BUILD_DIR:-build}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target grafexp_bench >/dev/null
echo "cores: $(nproc)"
"$build/bench/grafexp_bench" "$@"
GRAFEXP_BUILD_DIR="$build" scripts/bench-startup.sh
