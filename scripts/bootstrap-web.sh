#!/usr/bin/env bash
# Installs what the browser build needs beside the desktop packages: Debian's emscripten,
# Chromium for the browser test, dpkg-dev with a deb-src line so `apt-get source libsdl2`
# can fetch SDL2's source, and the browser test's npm packages (playwright-core only,
# driving the system Chromium; no browser download). Installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -eq 0 ]; then
  runner=()
elif command -v sudo >/dev/null 2>&1; then
  runner=(sudo)
else
  runner=(false)
fi
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten chromium dpkg-dev python3 nodejs npm)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    # node and npm may come from another repository under the same command names
    case "$p" in
    nodejs | npm) command -v "${p/nodejs/node}" >/dev/null 2>&1 && continue ;;
    python3) command -v python3 >/dev/null 2>&1 && continue ;;
    esac
    missing+=("$p")
  fi
done

# apt-get source needs a deb-src entry for the main archive.
need_src=1
if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src ' /etc/apt/sources.list; then
  need_src=0
fi

if [ ${#missing[@]} -gt 0 ] || [ "$need_src" -eq 1 ]; then
  if [ "${runner[0]:-}" = false ]; then
    echo "bootstrap-web: need root to install ${missing[*]} and a deb-src line" >&2
    exit 1
  fi
  if [ "$need_src" -eq 1 ]; then
    echo "bootstrap-web: adding a deb-src entry for the Debian archive"
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
      "${runner[@]}" tee /etc/apt/sources.list.d/quadrant-src.sources >/dev/null
  fi
  "${runner[@]}" apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    echo "bootstrap-web: installing ${missing[*]}"
    "${runner[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
else
  echo "bootstrap-web: all packages present"
fi

if [ ! -d tests/web/node_modules/playwright-core ]; then
  echo "bootstrap-web: installing the browser test's npm packages"
  (cd tests/web && npm ci --no-audit --no-fund 2>/dev/null || npm install --no-audit --no-fund)
fi
