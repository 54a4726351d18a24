#!/usr/bin/env bash
# Installs what is missing, builds the tests under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-san/), and runs every test. A sanitizer report ends its test program with a failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" --sanitize
cd "$root/build-san"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
