/*
 * Copies a rectangle of the current GLX drawable's back buffer to its window; the extension check
 * has to succeed before the copy is called.
 */
#include "engine/platform/glx_present.h"

#include <epoxy/glx.h>

namespace KOR {

bool fGlxCanCopySubBuffer() {
    Display* display = glXGetCurrentDisplay();
    if (!display || !glXGetCurrentDrawable()) return false;
    return epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer");
}

void fGlxCopySubBuffer(int x, int y, int width, int height) {
    glXCopySubBufferMESA(glXGetCurrentDisplay(), glXGetCurrentDrawable(), x, y, width, height);
}

}  // namespace KOR
