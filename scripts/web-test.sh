#!/usr/bin/env bash
# Builds the browser version and runs the browser test against it in headless Chromium
# (tests/web): loading, drawing, budgets, touch play and saves kept across reloads.
# QUADRANT_WEB_SCREENS=DIR keeps the test's picture of a run there (docs/screens for
# the README's).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/bootstrap.sh
./scripts/bootstrap-web.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "$(($(nproc) < 8 ? $(nproc) : 8))"
cd tests/web
node --test --test-reporter=tap
