# Sourced by the build scripts: one place for the build settings they share.
ORDAX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ORDAX_ROOT
# A fresh clone in another folder still hits the compiler cache.
export CCACHE_BASEDIR="$ORDAX_ROOT"
export CCACHE_NOHASHDIR=1
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"

# configure_and_build BUILD_DIR BUILD_TYPE [targets...]
configure_and_build() {
  local dir="$1" type="$2"; shift 2
  cmake -S "$ORDAX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)" ${1:+--target "$@"}
}
