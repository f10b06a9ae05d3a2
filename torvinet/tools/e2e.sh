#!/usr/bin/env bash
# e2e.sh SERVER PROBE: starts torvi-server, reads its first line and probes it, once with its
# pin (the echo must come back) and once without (the handshake must be refused).
set -uo pipefail
server_bin=$1
probe_bin=$2

coproc SERVER { exec "$server_bin" --mode echo; }
trap 'kill "$SERVER_PID" 2>/dev/null; wait "$SERVER_PID" 2>/dev/null' EXIT

if ! read -r -t 30 line <&"${SERVER[0]}"; then
  echo "no first line from torvi-server" >&2; exit 1
fi
if [[ ! $line =~ ^port=([0-9]+)\ pin=([0-9a-f]{64})$ ]]; then
  echo "unexpected first line: $line" >&2; exit 1
fi
port=${BASH_REMATCH[1]}
pin=${BASH_REMATCH[2]}

output=$("$probe_bin" 127.0.0.1 "$port" --pin "$pin")
status=$?
echo "$output"
[ "$status" -eq 0 ] || { echo "probe failed with $status" >&2; exit 1; }
grep -qx 'id=3 len=0 hex=' <<<"$output" || { echo "no connection event" >&2; exit 1; }
grep -qx 'id=7 len=6 hex=000300010000' <<<"$output" || { echo "no echo" >&2; exit 1; }

if "$probe_bin" 127.0.0.1 "$port" >/dev/null; then
  echo "probe without the pin completed the handshake" >&2; exit 1
fi
echo "e2e passed"
