#!/usr/bin/env bash
# Pictures of what the program shows, for a look without a screen:
#  - the main window, started under a virtual X display (main-window.png);
#  - module panels and the shared dialogs drawn offscreen by the preview program.
# Usage: scripts/screenshot.sh [folder] [program arguments...]   (default folder: shots/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/shots}
shift || true
"$root/scripts/deps.sh"
"$root/scripts/build.sh" veltmark panel_preview >/dev/null
mkdir -p "$out"

export XDG_CONFIG_HOME=${XDG_CONFIG_HOME:-$(mktemp -d)}
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  source "$2/scripts/main-window.sh"
  "$0" "${@:3}" &
  pid=$!
  main_window_shown 60 >/dev/null || { echo "the main window did not show" >&2; kill $pid; exit 1; }
  # The first paint follows the mapping by a moment.
  sleep 0.5
  import -window root "$1"
  kill $pid
' "$root/build/src/app/veltmark" "$out/main-window.png" "$root" "$@"

QT_QPA_PLATFORM=offscreen "$root/build/tests/panel_preview" "$out"
ls "$out"/*.png
