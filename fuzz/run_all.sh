#!/usr/bin/env bash
# run_all.sh BIN_DIR SECONDS [NAME...]: runs every fuzz target (or those named) for SECONDS and
# prints executions and findings.
set -uo pipefail
bin=$1
seconds=$2
shift 2
src=$(cd "$(dirname "$0")" && pwd)
# Findings are counted from this run only: earlier runs leave theirs in the same folders.
started=$(mktemp)
trap 'rm -f "$started"' EXIT
rc=0
for target in "$bin"/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target" _fuzz)
  (($#)) && [[ " $* " != *" $name "* ]] && continue
  work=$bin/corpus/$name
  artifacts=$bin/findings/$name
  mkdir -p "$work" "$artifacts"
  log=$bin/$name.log
  # Per-target flags (for one, a larger -max_len) as the build wrote them.
  flags=()
  [ -f "$target.flags" ] && read -r -a flags <"$target.flags"
  "$target" "${flags[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$work" "$src/corpus/$name" >"$log" 2>&1
  status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(find "$artifacts" -type f -newer "$started")
  findings=$(printf '%s' "$found" | grep -c .)
  echo "$name: ${execs:-0} executions, $findings findings (exit $status)"
  [ -n "$found" ] && printf '  %s\n' $found && echo "  log: $log"
  [ "$status" -eq 0 ] && [ "$findings" -eq 0 ] || rc=1
done
exit "$rc"
