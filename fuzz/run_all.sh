#!/usr/bin/env bash
# run_all.sh BIN_DIR SECONDS: runs every fuzz target for SECONDS and prints executions and findings.
set -uo pipefail
bin=$1
seconds=$2
src=$(cd "$(dirname "$0")" && pwd)
rc=0
for target in "$bin"/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target" _fuzz)
  work=$bin/corpus/$name
  artifacts=$bin/findings/$name
  mkdir -p "$work" "$artifacts"
  log=$bin/$name.log
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$work" "$src/corpus/$name" >"$log" 2>&1
  status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  findings=$(find "$artifacts" -type f | wc -l)
  echo "$name: ${execs:-0} executions, $findings findings (exit $status)"
  [ "$status" -eq 0 ] && [ "$findings" -eq 0 ] || rc=1
done
exit "$rc"
