#!/usr/bin/env bash
# screens_seeds.sh FUZZER: rewrites fuzz/corpus/screens from the scripted server's replies.
# Every screen gets each reply of the reply target's seeds on its own and the demo script's
# replies in their order after a connection; libFuzzer's merge keeps the inputs that add
# coverage. Run it again when screens or replies change much.
set -euo pipefail
fuzzer=$1
src=$(cd "$(dirname "$0")" && pwd)
corpus=$src/corpus/screens
candidates=$(mktemp -d)
payloads=$(mktemp -d)
trap 'rm -rf "$candidates" "$payloads"' EXIT

read -r -a names < <("$fuzzer" -runs=0 2>&1 | sed -n 's/^screens_fuzz: [0-9]* screens: //p')
count=${#names[@]}
((count > 0)) || { echo "screens_seeds: $fuzzer did not name its screens" >&2; exit 1; }

byte() { printf "\\x$(printf %02x "$1")"; }
# record STEP ID PAYLOAD_FILE: one record of the target's input format.
record() {
    local size
    size=$(stat -c %s "$3")
    byte "$1"; byte "$2"; byte $((size >> 8 & 255)); byte $((size & 255))
    cat "$3"
}
# After the last packet: five seconds and a few frames, so that timed reactions run.
readonly kSettle=$(((9 << 3) | 7))

empty=$payloads/empty
: >"$empty"
replies=()
for reply in "$src"/corpus/reply/*; do
    tail -c +2 "$reply" >"$payloads/$(basename "$reply")"
    replies+=("$(od -An -tu1 -N1 "$reply" | tr -d ' '):$payloads/$(basename "$reply")")
done
demo=()
while read -r _ id hex; do
    file=$payloads/demo_${#demo[@]}
    printf '%b' "$(sed 's/../\\x&/g' <<<"$hex")" >"$file"
    demo+=("$id:$file")
done < <(grep -v '^#' "$src/../testkit/scripts/demo.txt")

readonly kConnection=3
for ((screen = 0; screen < count; ++screen)); do
    for reply in "${replies[@]}"; do
        { byte "$screen"; record 0 "${reply%%:*}" "${reply#*:}"; record "$kSettle" 0 "$empty"; } \
            >"$candidates/${names[screen]}_$(basename "${reply#*:}")"
    done
    {
        byte "$screen"
        record 0 "$kConnection" "$empty"
        for reply in "${demo[@]}"; do record 1 "${reply%%:*}" "${reply#*:}"; done
        record "$kSettle" 0 "$empty"
    } >"$candidates/${names[screen]}_demo"
done

rm -rf "$corpus"
mkdir -p "$corpus"
find "$candidates" -maxdepth 1 -type f | wc -l | sed 's/$/ candidates/'
"$fuzzer" -merge=1 -max_len=16384 -rss_limit_mb=2048 "$corpus" "$candidates" 2>&1 | grep -E '^MERGE-OUTER: [0-9]+ new files'
# The merge names what it keeps by content; give each its candidate's name back.
(cd "$candidates" && sha1sum -- *) | while read -r sum name; do
    [ -f "$corpus/$sum" ] && mv "$corpus/$sum" "$corpus/$name"
done
