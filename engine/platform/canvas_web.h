#pragma once
// The game's window in the browser is the page's canvas (#canvas). Its size is the one the page's
// style gives it, which SDL follows whenever the page is resized; full screen is the browser's,
// granted only on a click or a key, so a request made in between is made at the next one. When the
// browser leaves full screen by itself (Escape, its own controls), the game is told as if the
// player had pressed F11, so that its setting follows what the player sees.
struct SDL_Window;

namespace KOR {

// Shows the window filling its place in the page, or asks the browser to show it full screen.
void fPlaceCanvas(SDL_Window* window, bool fullScreen);
// Whether the current drawing context keeps its picture between frames (the page asks for that
// when it makes the context), so that a frame may be drawn only where it changed.
bool fCanvasKeepsPicture();

}  // namespace KOR
