#!/usr/bin/env bash
# Instructions per frame of the pick game's busiest window, under callgrind: every frame is
# collected on its own (bench/h2h_frame_bench.cpp); prints the mean, median and largest count
# and how many frames pass the aim of 500,000.
# Usage: bench/h2h_frame_callgrind.sh [build tree]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build}
bench=$tree/bench/h2h_frame_bench
[ -x "$bench" ] || { echo "no $bench: build the h2h_frame_bench target" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/cg.%p" "$bench" >"$out/log" 2>&1 || {
  cat "$out/log" >&2; exit 1; }
# The first file is the part outside the window (nothing collected); the numbered ones are frames.
grep -h '^summary:' "$out"/cg.*.* | awk '{print $2}' | sort -n | awk '
  { v[NR] = $1; sum += $1; if ($1 >= 500000) over++ }
  END {
    if (NR == 0) { print "no frames dumped" > "/dev/stderr"; exit 1 }
    printf "h2h busiest window under callgrind: %d frames, mean %.0f, median %d, max %d instructions per frame; %d of them at 500,000 or more\n",
           NR, sum / NR, v[int((NR + 1) / 2)], v[NR], over
  }'
