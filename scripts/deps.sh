#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the program need, when any is missing.
# As root it runs apt-get; otherwise it prints the apt-get line to run.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  librtmidi-dev jackd2 libjack-jackd2-dev  # the JACK server runs the MIDI end-to-end tests
  midicsv                                  # an independent reader that checks our recorded MIDI files
  xdg-utils                                # xdg-mime: the program the desktop opens MIDI files with
  libgtest-dev libgmock-dev libbenchmark-dev
  libmuparser-dev                          # only the expression benchmark's comparison program links it
  xvfb xauth imagemagick fonts-dejavu-core
  x11-utils                                # xwininfo: the scripts wait for the main window to show
  clang libclang-rt-14-dev                 # the fuzz targets (libFuzzer)
  ccache                                   # builds again only what changed, for CI and the developer alike
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root:"
  echo "  apt-get install -y ${missing[*]}"
  exit 1
fi
