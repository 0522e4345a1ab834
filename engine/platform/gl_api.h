#pragma once
// The GL entry points the device calls: through libepoxy on desktop GL, from emscripten's own GLES 3
// (WebGL 2) headers in the browser, where the browser is the GL library.
#if KOR_GLES
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
