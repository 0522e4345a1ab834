#pragma once
// The one window: the logical picture size the game draws in (width x height, 1024 x 768), the
// switch between a centred resizable window and the desktop's full screen, and the mapping of
// client points to game points: in a window of any size, as in full screen, the picture is scaled
// uniformly to fit and centred between bars.
#include <string>

namespace KOR {

class KC_INPUT;

class KC_WINDOW {
public:
    KC_WINDOW();
    // Creates the window, hidden; false when the display or the window cannot be had.
    bool fInit(const std::string& caption);
    // Places the window in a mode: full screen, or a centred window of the windowed size. The first
    // call shows it, so that it appears in the mode it keeps.
    void fSetMode(int width, int height, bool fullScreen, bool desktopFullScreen);
    void fSetBorder(bool on);
    void fSetResize(bool on);
    void fSetMinimize(bool on);
    void fSetMaximize(bool on);
    void fSetCaption(const std::string& caption);
    // The window's icon from a picture file; false when it cannot be shown.
    bool fSetIcon(const std::string& path);
    // Client point to game point, through the scale and centring of the client area as it is now.
    void fScreenToGame(int x, int y, int& gameX, int& gameY) const;
    // The client area's size now (0, 0 without a window).
    void fClientSize(int& clientWidth, int& clientHeight) const;
    // The size of the window when it is not in full screen; placed at once when it shows windowed.
    void fSetWindowedSize(int clientWidth, int clientHeight);
    // Keeps the client area's present size as the windowed size, unless in full screen.
    void fRememberWindowedSize();
    void fSleep(unsigned milliseconds);

    bool created = false;
    bool placed = false;  // shown by a first fSetMode
    int width = 1024, height = 768;
    bool fullScreen = false;
    int screenWidth = 0, screenHeight = 0;
    bool border = true;
    bool resize = false;
    bool minimize = true;
    bool maximize = false;
    float scale = 1.0f;  // the picture's fit in the client area when last placed
    float offsetX = 0.0f, offsetY = 0.0f;
    int windowedWidth = 0, windowedHeight = 0;  // 0: the picture's own size
    bool desktopFullScreen = false;

private:
    void fApplyStyles();
};

// The uniform scale and the centring offsets that fit a width x height picture into a client area.
void fFitPicture(int width, int height, int clientWidth, int clientHeight, float& scale, float& offsetX,
                 float& offsetY);

// Moves the pending window events into the input's queue (a request to close is answered at once),
// then reports to the input, the focus callbacks and the render device what this update can take,
// in order. An event the input cannot take in this update (see KC_INPUT::fCanTake) stops there: it
// and everything behind it come in a later update. Without an input every event is reported. True
// when events came or some still wait.
bool fPumpMessages(KC_INPUT* input, KC_WINDOW* window);

// Shows or hides the system cursor over the window.
void fShowSystemCursor(bool show);

}  // namespace KOR
