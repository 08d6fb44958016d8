#!/usr/bin/env bash
# Checks the includes between the engine's modules against the allowed graph below:
# a file of engine/<b>/ may include engine/<a>/... only when <a> is <b> itself or is
# listed for <b>. The game never includes engine/platform (it reaches the platform
# through the engine's interfaces only); app/ may include anything. Prints every
# offending file and include and exits 1 when there is one.
#   scripts/check-layers.sh [ROOT]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Module -> the modules it may include. Keep in step with engine/CMakeLists.txt.
declare -A allowed=(
  [text]=""
  [core]=""
  [physics]="core"
  [ui]="core"
  [render]="core physics"
  [audio]="core"
  [services]="core"
  [graphics]="core render ui"
  [platform]="core audio render ui graphics"
  [app]="core text physics ui render audio services graphics platform"
)

failures=0
fail() {
  echo "check-layers: $1" >&2
  failures=$((failures + 1))
}

for dir in engine/*/; do
  module=$(basename "$dir")
  if [ -z "${allowed[$module]+set}" ]; then
    fail "engine/$module is not in the graph of scripts/check-layers.sh"
    continue
  fi
  while IFS=: read -r file line include; do
    target=$(sed -n 's|.*"engine/\([a-z_]*\)/.*|\1|p' <<<"$include")
    [ "$target" = "$module" ] && continue
    case " ${allowed[$module]} " in
      *" $target "*) ;;
      *) fail "$file:$line: engine/$module may not include engine/$target ($(sed 's/^ *//' <<<"$include"))" ;;
    esac
  done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"engine/' "$dir" || true)
done

while IFS=: read -r file line include; do
  fail "$file:$line: the game may not include the platform ($(sed 's/^ *//' <<<"$include"))"
done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"engine/platform/' game || true)

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures include(s) outside the allowed graph" >&2
  exit 1
fi
echo "check-layers: every include follows the module graph"
