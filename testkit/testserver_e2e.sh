#!/usr/bin/env bash
# testserver_e2e.sh SERVER PROBE SCRIPT: starts vantry-testserver, reads its first line and
# probes it with its pin: the version request must get the scripted version back. Then checks
# --version, that closing its stdin pipe ends it, and that bad arguments and scripts are refused.
set -uo pipefail
server_bin=$1
probe_bin=$2
script=$3

fail() { echo "$*" >&2; exit 1; }

# start ARGS...: runs the server as a coprocess and sets port and pin from its first line.
start() {
  coproc SERVER { exec "$server_bin" "$@"; }
  trap 'kill "$SERVER_PID" 2>/dev/null' EXIT
  read -r -t 30 line <&"${SERVER[0]}" || fail "no first line from vantry-testserver $*"
  [[ $line =~ ^port=([0-9]+)\ pin=([0-9a-f]{64})$ ]] || fail "unexpected first line: $line"
  port=${BASH_REMATCH[1]}
  pin=${BASH_REMATCH[2]}
}

# ended PID: whether the process is gone within ten seconds.
ended() {
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# probe EXPECTED: the line the probe must print for the version reply.
probe() {
  local output
  output=$("$probe_bin" 127.0.0.1 "$port" --pin "$pin") || fail "probe failed: $output"
  grep -qx "$1" <<<"$output" || fail "no '$1' in: $output"
}

start --script "$script"
probe 'id=7 len=6 hex=000300010000'
pid=$SERVER_PID
exec {SERVER[1]}>&-
ended "$pid" || fail "the server outlived its stdin"

start --script "$script" --version 3.2.5
probe 'id=7 len=6 hex=000300020005'
pid=$SERVER_PID
kill -TERM "$pid"
wait "$pid"
[ $? -eq 0 ] || fail "SIGTERM did not end the server cleanly"

"$server_bin" --version 3.x </dev/null >/dev/null 2>&1
[ $? -eq 2 ] || fail "a bad version was not refused as usage"
bad=$(mktemp)
trap 'rm -f "$bad"' EXIT
echo "9 9 0G" >"$bad"
message=$("$server_bin" --script "$bad" </dev/null 2>&1 >/dev/null)
[ $? -eq 1 ] || fail "a bad script was not refused"
grep -q "script line 1" <<<"$message" || fail "the refusal does not name the line: $message"
echo "e2e passed"
