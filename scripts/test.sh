#!/usr/bin/env bash
# Checks the code format, then builds Kalvento and runs the whole test suite: a Debug build with every test (the generation,
# expression and kept-output tests a second time with every cache off, KLV_NO_CACHES=1), then, on machines
# with four or more cores, the same suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (on two cores the second build would take the run past half an hour). Exits non-zero on any
# failure. KLV_SANITIZE_PASS=1 forces the sanitizer pass, KLV_SANITIZE_PASS=0 skips it.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

run_suite() {  # <build dir> <extra cmake args...>
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # with a private PostgreSQL server for the interop tests that need one
  scripts/with-postgres.sh "$dir" ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600
}

# Every C++ source keeps the one code format (scripts/format.sh applies it).
scripts/format.sh --check
# Fonts installed since fontconfig last built its cache would make every program write one on
# start-up, which the tests that run the command line under a file-size limit would see fail.
fc-cache >/dev/null 2>&1 || true
scripts/start-cups.sh >/dev/null || echo "test.sh: CUPS cannot start here; the printing tests will skip"
run_suite build/debug -DCMAKE_BUILD_TYPE=Debug
# The generation, expression and kept-output tests once more with every cache off: the caches
# (docs/ARCHITECTURE.md) may change how long things take, never what comes out.
KLV_NO_CACHES=1 ctest --test-dir build/debug -j "$jobs" --output-on-failure --timeout 600 -L caches
sanitize=${KLV_SANITIZE_PASS:-auto}
[ "$sanitize" = auto ] && { [ "$jobs" -ge 4 ] && sanitize=1 || sanitize=0; }
if [ "$sanitize" = 1 ]; then
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build/asan -DCMAKE_BUILD_TYPE=Debug -DKLV_SANITIZE=ON -DKLV_BUILD_BENCH=OFF
fi
echo "test.sh: all tests passed"
