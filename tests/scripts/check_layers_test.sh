#!/usr/bin/env bash
# scripts/check-layers.sh passes on the project and, on a small tree with one include
# against the graph in each place it guards, fails naming each file and include.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
script="$root/scripts/check-layers.sh"
"$script" "$root" >/dev/null

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/engine/{core,ui,render,platform,app} "$tree/game/scenes"
cat >"$tree/engine/ui/Widget.h" <<'SRC'
#include "engine/core/Engine.h"
#include "engine/ui/UiDraw.h"
 #  include "engine/render/RenderFrame.h"
SRC
echo '#include "engine/ui/UiDraw.h"' >"$tree/engine/render/Camera.h"
echo '#include "engine/platform/SdlWindow.h"' >"$tree/engine/app/Application.cpp"
echo '#include "engine/platform/GlApi.h"' >"$tree/game/scenes/Menu.cpp"
echo '#include "engine/render/Camera.h"' >"$tree/game/scenes/Ok.cpp"

if "$script" "$tree" 2>"$tree/errors"; then
  echo "FAIL: the includes against the graph went through" >&2
  exit 1
fi
expect() {
  grep -qF -- "$1" "$tree/errors" || { echo "FAIL: no line with: $1" >&2; cat "$tree/errors" >&2; exit 1; }
}
expect 'engine/ui/Widget.h:3: engine/ui may not include engine/render'
expect 'engine/render/Camera.h:1: engine/render may not include engine/ui'
expect 'game/scenes/Menu.cpp:1: the game may not include the platform'
expect '3 include(s) outside the allowed graph'
if grep -qE 'Application.cpp|Ok.cpp|Widget.h:[12]:' "$tree/errors"; then
  echo "FAIL: an allowed include was reported" >&2
  cat "$tree/errors" >&2
  exit 1
fi

mkdir -p "$tree/engine/newmodule"
"$script" "$tree" 2>"$tree/errors" && exit 1
expect 'engine/newmodule is not in the graph'
echo "check-layers test: passed"
