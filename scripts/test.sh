#!/usr/bin/env bash
# Installs what is missing, builds everything with assertions on and runs every
# test. OpenGL tests need a display: the whole run happens under a virtual X
# server; widget tests that need none are pinned to the offscreen platform.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$ORDAX_ROOT/scripts/bootstrap.sh"
configure_and_build "$ORDAX_ROOT/build/check" Check
cd "$ORDAX_ROOT/build/check"
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure --parallel "$(nproc)" --timeout 600
