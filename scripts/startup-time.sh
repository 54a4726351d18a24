#!/usr/bin/env bash
# Prints how long the program takes from its launch until its main window is on the screen: each run's
# figure in seconds, then the median. Runs under a virtual X display with settings of its own, as a new
# user's first starts.
# Usage: scripts/startup-time.sh [runs] [program]   (default: 10 runs of the built program)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
program=${2:-$root/build/src/app/veltmark}
[ -x "$program" ] || { echo "no program at $program: build first (scripts/build.sh)" >&2; exit 1; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -euo pipefail
  source "$1/scripts/main-window.sh"
  figures=()
  for ((run = 1; run <= $3; ++run)); do
    start=$(date +%s%N)
    "$2" >/dev/null 2>&1 &
    pid=$!
    if ! main_window_shown 60 >/dev/null; then
      echo "run $run: the main window did not show" >&2
      kill $pid 2>/dev/null || true
      exit 1
    fi
    shown=$(date +%s%N)
    kill $pid
    wait $pid 2>/dev/null || true
    figure=$(awk -v ns=$((shown - start)) "BEGIN { printf \"%.3f\", ns / 1e9 }")
    figures+=("$figure")
    echo "run $run: $figure s"
  done
  printf "%s\n" "${figures[@]}" | sort -n | awk "{ v[NR] = \$1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf \"median of %d runs: %.3f s from launch to the main window shown\n\", NR, m }"
' _ "$root" "$program" "$runs"
