#!/usr/bin/env bash
# Builds Kalvento and runs the whole test suite: a Debug build with every test, then the same
# suite under AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure.
# KLV_SKIP_SANITIZE=1 skips the sanitizer pass.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

run_suite() {  # <build dir> <extra cmake args...>
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600
}

run_suite build/debug -DCMAKE_BUILD_TYPE=Debug
if [ "${KLV_SKIP_SANITIZE:-0}" != 1 ]; then
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build/asan -DCMAKE_BUILD_TYPE=Debug -DKLV_SANITIZE=ON -DKLV_BUILD_BENCH=OFF
fi
echo "test.sh: all tests passed"
