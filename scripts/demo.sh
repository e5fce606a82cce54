#!/usr/bin/env bash
# Builds everything and starts the suite on the bundled demo directory.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
export VELK_HOME="$PWD/build/demo"
mkdir -p "$VELK_HOME"
cp -n demo/* "$VELK_HOME"/ 2>/dev/null || true
exec build/bin/velk "$VELK_HOME/SAMPLE.TXT"
