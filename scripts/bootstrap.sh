#!/usr/bin/env bash
# Installs, only when missing, every Debian package that building, testing and
# running Ordax needs. Safe to run again: it does nothing when all is present.
# With --check it installs nothing: it names what is missing and fails if any.
# Every name must be a real package, not one another package only provides:
# dpkg never reports a provided name as installed, so it would install anew at
# every start.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config
  # Qt 6 with OpenGL widgets, the xcb platform plugin and SVG icons
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-qpa-plugins qt6-svg-dev
  # OpenGL through Mesa, and a virtual display for OpenGL tests
  libgl-dev libgl1-mesa-dri xvfb xauth
  # libraries of the core
  libtbb-dev libfmt-dev nlohmann-json3-dev
  # XML DOM and gzip container of the native drawing format
  libpugixml-dev zlib1g-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # peers the benchmarks compare against: Boost.Geometry and its R-tree,
  # GEOS, Clipper, Abseil's flat hash map
  libboost-dev libgeos-dev libpolyclipping-dev libabsl-dev
  # an independent DXF library that writes the DXF reader's test files
  python3-ezdxf
  # fonts the text tests measure
  fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${1:-}" = "--check" ]; then
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "bootstrap: missing ${missing[*]}"
    exit 1
  fi
  exit 0
fi

if [ "${#missing[@]}" -gt 0 ]; then
  echo "bootstrap: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
