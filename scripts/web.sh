#!/usr/bin/env bash
# Builds the browser version and serves it on this machine: web.sh [PORT] (default
# 8080). Installs what is missing first (scripts/bootstrap.sh, scripts/bootstrap-web.sh).
# Prints the address to open here and the one a phone on the same network can open.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
./scripts/bootstrap.sh
./scripts/bootstrap-web.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "$(($(nproc) < 8 ? $(nproc) : 8))"
lan="$(hostname -I 2>/dev/null | awk '{print $1}')"
echo "web: open http://localhost:$port/ in a browser here"
if [ -n "$lan" ]; then
  echo "web: on a phone on the same network: http://$lan:$port/"
fi
echo "web: Ctrl-C stops the server"
# Python's own server knows .wasm as application/wasm, so the browser compiles the
# game while it downloads.
exec python3 -m http.server "$port" --bind 0.0.0.0 --directory build/web
