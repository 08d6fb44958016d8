#pragma once
// The one place that chooses the OpenGL headers. Desktop builds load functions through
// libepoxy; the browser build (WebGL 2 = OpenGL ES 3.0) uses the system ES 3 header.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
