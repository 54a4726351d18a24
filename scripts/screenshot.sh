#!/usr/bin/env bash
# Starts the program under a virtual X display and saves a picture of the whole screen.
# Usage: scripts/screenshot.sh [out.png] [program arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/screenshot.png}
shift || true
"$root/scripts/build.sh" >/dev/null
export XDG_CONFIG_HOME=${XDG_CONFIG_HOME:-$(mktemp -d)}
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$0" "${@:2}" &
  pid=$!
  sleep 3
  import -window root "$1"
  kill $pid
' "$root/build/src/app/veltmark" "$out" "$@"
echo "$out"
