# Sourced by the build scripts: one place for the build settings they share.
ORDAX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ORDAX_ROOT
# A fresh clone in another folder still hits the compiler cache.
export CCACHE_BASEDIR="$ORDAX_ROOT"
export CCACHE_NOHASHDIR=1
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"

# Parallel compile jobs: one per core, but no more than the free memory
# carries. Our heaviest translation units take well over 1 GiB each, and a
# machine shared with other work has less than its total to spare.
build_jobs() {
  local cores mem_kib per_job_kib=$((1024 * 1024)) by_memory
  cores="$(nproc)"
  mem_kib="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
  by_memory=$((mem_kib / per_job_kib))
  if [ "$by_memory" -lt 1 ]; then by_memory=1; fi
  if [ "$by_memory" -lt "$cores" ]; then echo "$by_memory"; else echo "$cores"; fi
}

# configure_and_build BUILD_DIR BUILD_TYPE [targets...]
configure_and_build() {
  local dir="$1" type="$2"; shift 2
  cmake -S "$ORDAX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
  cmake --build "$dir" --parallel "$(build_jobs)" ${1:+--target "$@"}
}
