#!/usr/bin/env bash
# Builds and runs the benchmarks: the paint, the click and the parser against the floor of one
# frame written at full speed, and the search for a field's change against one memcmp of its text
# (bench/grafexp_bench, with the ratios at the end), then the program's start and peak memory
# against a minimal SDL2 program under Xvfb (bench/startup.sh) and a click timed from outside
# (bench/click.sh). Arguments go to the benchmark program in place
# of the defaults: five repetitions of each benchmark in random order, so that a slow spell of the
# machine weighs on all of them alike, reported by their medians. The build directory is
# GRAFEXP_BUILD_DIR (default build), built as it is configured: the floor does not depend on the
# build type. BENCH_CPU=n runs the benchmark program on core n alone.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${GRAFEXP_BUILD_DIR:-build}

cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target grafexp_bench >/dev/null
echo "cores: $(nproc)"
[ $# -gt 0 ] || set -- --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_display_aggregates_only=true
pin=()
[ -z "${BENCH_CPU:-}" ] || pin=(taskset -c "$BENCH_CPU")
"${pin[@]}" "$build/bench/grafexp_bench" "$@"
GRAFEXP_BUILD_DIR="$build" bench/startup.sh
GRAFEXP_BUILD_DIR="$build" bench/click.sh
