#!/usr/bin/env bash
# Builds the benchmarks (default preset) and runs them. Extra arguments go to the benchmark
# program, e.g. --benchmark_filter=Calculate or --benchmark_repetitions=5.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target ombrel_core_bench

echo "== Loader and Calculate" >&2
build/default/bench/ombrel_core_bench "$@"
