#!/usr/bin/env bash
# host_e2e.sh SERVER VANTRY SCRIPT: runs the desktop host headless against vantry-testserver
# for a few seconds and checks that it went through start-up and the version exchange to the
# sign-in screen, wrote a picture of each screen and its log (in the folder given, else in
# $XDG_DATA_HOME/vantry), and refuses bad options.
set -uo pipefail
server_bin=$1
vantry_bin=$2
script=$3

fail() { echo "$*" >&2; exit 1; }

work=$(mktemp -d)
coproc SERVER { exec "$server_bin" --script "$script"; }
trap 'kill "$SERVER_PID" 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 30 line <&"${SERVER[0]}" || fail "no first line from the server"
[[ $line =~ ^port=([0-9]+)\ pin=([0-9a-f]{64})$ ]] || fail "unexpected first line: $line"
server=(--server 127.0.0.1 --port "${BASH_REMATCH[1]}" --pin "${BASH_REMATCH[2]}")

"$vantry_bin" "${server[@]}" --seconds 3 --screens "$work/screens" --writable "$work/data" || fail "vantry failed"

log=$work/data/log.txt
[ -f "$log" ] || fail "no log.txt in the writable folder"
for expected in "Startup" "Sending ID_PROTOCOL_VERSION" "Received ID_PROTOCOL_VERSION" "Login"; do
  grep -q "$expected" "$log" || fail "no '$expected' in the log"
done
ls "$work/screens" | grep -q '^[0-9][0-9]_Startup\.png$' || fail "no picture of the start-up screen"
ls "$work/screens" | grep -q '^[0-9][0-9]_Login\.png$' || fail "no picture of the sign-in screen"

# Without --writable the game writes to the user's data folder.
XDG_DATA_HOME="$work/xdg" "$vantry_bin" "${server[@]}" --frames 5 || fail "vantry failed without --writable"
[ -f "$work/xdg/vantry/log.txt" ] || fail "no log.txt in \$XDG_DATA_HOME/vantry"

"$vantry_bin" --port 99999 >/dev/null 2>&1
[ $? -eq 2 ] || fail "a bad port was not refused"
echo "e2e passed"
