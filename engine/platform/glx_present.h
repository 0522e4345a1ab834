#pragma once
// Showing part of the back buffer in an X11 window where the GL context is a GLX one: the
// GLX_MESA_copy_sub_buffer copy leaves the back buffer as it was, unlike a swap.
namespace KOR {

// Whether the current context is a GLX one whose display offers the copy.
bool fGlxCanCopySubBuffer();
// Copies the rectangle (pixels, origin bottom-left as GL counts) of the current drawable's back
// buffer into its window.
void fGlxCopySubBuffer(int x, int y, int width, int height);

}  // namespace KOR
