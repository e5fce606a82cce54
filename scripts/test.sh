#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers and
# runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVELK_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=0
ctest --test-dir build-test --output-on-failure -j"$(nproc)" "$@"
# The fuzz targets, each for a short fixed number of runs (clang build in build-fuzz).
./scripts/fuzz.sh --short
