#!/usr/bin/env bash
# Instructions per frame of a screen's busiest windows, under callgrind: the bench collects every
# frame on its own and dumps it named after its window (CALLGRIND_DUMP_STATS_AT); prints, per
# window, the mean, median and largest count and how many frames reach the aim of 500,000.
# Usage: bench/frame_callgrind.sh <bench, e.g. auction_frame> [build tree]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?"usage: $0 <bench name> [build tree]"}
tree=${2:-build}
bench=$tree/bench/${name}_bench
[ -x "$bench" ] || { echo "no $bench: build the ${name}_bench target" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/cg.%p" "$bench" >"$out/log" 2>&1 || {
  cat "$out/log" >&2; exit 1; }
# Each numbered file is one frame, named by the window it belongs to.
for file in "$out"/cg.*.*; do
  window=$(sed -n 's/^desc: Trigger: Client Request: //p' "$file")
  echo "$window|$(awk '/^summary:/ {print $2}' "$file")"
done | sort -t'|' -k1,1 -k2,2n | awk -F'|' -v bench="$name" '
  { n[$1]++; v[$1, n[$1]] = $2; sum[$1] += $2; if ($2 >= 500000) over[$1]++ }
  END {
    if (length(n) == 0) { print "no frames dumped" > "/dev/stderr"; exit 1 }
    for (w in n)
      printf "%s, %s under callgrind: %d frames, mean %.0f, median %d, max %d instructions; %d at 500,000 or more\n",
             bench, w, n[w], sum[w] / n[w], v[w, int((n[w] + 1) / 2)], v[w, n[w]], over[w] + 0
  }'
