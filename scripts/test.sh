#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer + UndefinedBehaviorSanitizer
# and runs every test. Window tests render under Xvfb when there is no display (or
# through SDL's offscreen driver when Xvfb is missing). QUADRANT_TEST_PRESET picks
# another preset (e.g. release).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/bootstrap.sh
preset="${QUADRANT_TEST_PRESET:-asan}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"

./scripts/with-display.sh ctest --preset "$preset" -j "$(nproc)"
