#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for SECONDS each, starting from its seed corpus in
# fuzz/corpus/<target>/, and prints one line per target: executions per second, coverage
# (edges, features), the corpus it ended with, peak memory and findings (crash, leak, timeout
# and out-of-memory inputs). Exits 1 when anything was found.
#
#   fuzz/run-all.sh SECONDS [TARGET...]
#
# KLV_FUZZ_BUILD: the fuzzing build (default build/fuzz, see fuzz/README.md).
# KLV_FUZZ_JOBS:  targets run at once (default 6).
# KLV_FUZZ_OUT:   where logs, grown corpora and findings go (default a new folder under /tmp,
#                 printed at the end); the seed folders are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] && [[ $1 =~ ^[0-9]+$ ]] || { echo "usage: fuzz/run-all.sh SECONDS [TARGET...]" >&2; exit 2; }
seconds=$1; shift
build=${KLV_FUZZ_BUILD:-build/fuzz}
jobs=${KLV_FUZZ_JOBS:-6}
out=${KLV_FUZZ_OUT:-$(mktemp -d /tmp/klv-fuzz-XXXXXX)}
mkdir -p "$out"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
for t in "${targets[@]}"; do
  [ -x "$build/fuzz/${t}_fuzz" ] || { echo "run-all.sh: no $build/fuzz/${t}_fuzz (build it first, see fuzz/README.md)" >&2; exit 2; }
  [ -d "fuzz/corpus/$t" ] || { echo "run-all.sh: no seed corpus fuzz/corpus/$t" >&2; exit 2; }
done

run_one() {  # <target>: new inputs go to the first folder, the seeds are read from the second
  local t=$1 dir=$out/$1
  mkdir -p "$dir/corpus"
  QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/fuzz/${t}_fuzz" "$dir/corpus" "fuzz/corpus/$t" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix="$dir/" >"$dir/log" 2>&1 || true
}

for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$t" &
done
wait

found=0
printf '%-18s %10s %8s %8s %8s %8s %9s\n' target execs/s cov ft corpus peak_MB findings
for t in "${targets[@]}"; do
  log=$out/$t/log
  stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; }
  last=$(grep -E '^#[0-9]+' "$log" | grep 'cov:' | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
  findings=$(find "$out/$t" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  found=$((found + findings))
  printf '%-18s %10s %8s %8s %8s %8s %9s\n' "$t" "$(stat average_exec_per_sec)" "${cov:--}" "${ft:--}" \
    "${corp:--}" "$(stat peak_rss_mb)" "$findings"
done
echo "run-all.sh: $seconds s per target; logs, corpora and findings in $out"
[ "$found" -eq 0 ]
