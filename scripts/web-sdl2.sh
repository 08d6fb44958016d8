#!/usr/bin/env bash
# Builds SDL2 for the browser from Debian's source package into a static library, once:
# the result is kept in build/web-sdl2/install and reused while it is there. Emscripten's
# own SDL2 port would be downloaded at build time, which this project never does.
# Needs a deb-src line and dpkg-dev (scripts/bootstrap-web.sh adds both).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD/build/web-sdl2"
prefix="$root/install"
if [ -f "$prefix/lib/libSDL2.a" ] && [ -f "$prefix/lib/cmake/SDL2/SDL2Config.cmake" ]; then
  echo "web-sdl2: using $prefix"
  exit 0
fi
mkdir -p "$root/src"
if ! ls -d "$root"/src/libsdl2-*/ >/dev/null 2>&1; then
  echo "web-sdl2: fetching Debian's SDL2 source"
  (cd "$root/src" && apt-get source -qq libsdl2 >/dev/null)
fi
src="$(ls -d "$root"/src/libsdl2-*/ | head -n1)"
echo "web-sdl2: building $(basename "$src") with emscripten"
# Threads stay off: the page is built without pthreads (no cross-origin isolation needed).
emcmake cmake -S "$src" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_ATOMIC=OFF -DSDL_LOADSO=OFF -DSDL_HIDAPI=OFF \
  -DSDL_AUDIO=OFF -DSDL_VIDEO=ON -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
  -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_CPUINFO=OFF -DSDL_FILESYSTEM=ON -DSDL_TIMERS=ON \
  -DSDL_LOCALE=OFF -DSDL_MISC=ON >"$root/configure.log" 2>&1 || {
  tail -n 40 "$root/configure.log" >&2
  exit 1
}
cmake --build "$root/build" -j "$(($(nproc) < 8 ? $(nproc) : 8))" >"$root/build.log" 2>&1 || {
  tail -n 40 "$root/build.log" >&2
  exit 1
}
cmake --install "$root/build" >/dev/null
echo "web-sdl2: installed in $prefix"
