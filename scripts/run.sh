#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with the arguments given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" veltmark
exec "$root/build/src/app/veltmark" "$@"
