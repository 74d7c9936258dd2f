#!/usr/bin/env bash
# Builds Kalvento (Release, build/release), creates the demo database if it is missing and runs
# the demo on it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target kalvento-make-demo-db kalvento-demo
if [[ ! -f "$build/demo.db" ]]; then
    "$build/examples/kalvento-make-demo-db" "$build/demo.db"
fi
"$build/examples/kalvento-demo" "$build/demo.db"
