#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, builds grafexp and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target grafexp
exec build/grafexp
