#!/usr/bin/env bash
# Installs what is missing, builds Ordax and starts it, optionally with a drawing.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$ORDAX_ROOT/scripts/bootstrap.sh"
# The programs only: tests and benchmarks are the test command's business.
configure_and_build "$ORDAX_ROOT/build/release" Release ordax_app ordax-mcp vardle
exec "$ORDAX_ROOT/build/release/bin/ordax" "$@"
