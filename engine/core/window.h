#pragma once
// The one window: client size, the switch between a centred window and full screen, and the mapping
// of screen points to game points when the full-screen picture is scaled.
#include <string>

namespace KOR {

class KC_INPUT;

class KC_WINDOW {
public:
    KC_WINDOW();
    // Creates and shows the window; false when the display or the window cannot be had.
    bool fInit(const std::string& caption);
    void fSetMode(int width, int height, bool fullScreen, bool desktopFullScreen);
    void fSetBorder(bool on);
    void fSetResize(bool on);
    void fSetMinimize(bool on);
    void fSetMaximize(bool on);
    void fSetCaption(const std::string& caption);
    // The window's icon from a picture file; false when it cannot be shown.
    bool fSetIcon(const std::string& path);
    // Client point (pixels) to game point.
    void fScreenToGame(int x, int y, int& gameX, int& gameY) const;
    void fSleep(unsigned milliseconds);

    bool created = false;
    int width = 1024, height = 768;
    bool fullScreen = false;
    int screenWidth = 0, screenHeight = 0;
    bool border = true;
    bool resize = false;
    bool minimize = true;
    bool maximize = false;
    float scale = 1.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    bool desktopFullScreen = false;

private:
    void fApplyStyles();
};

// Drains the pending window events into input, the focus callbacks and the close callback. A key
// event the input cannot take in this update (see KC_INPUT::fCanTake) stops the draining: it and
// everything behind it come in the next update.
void fPumpMessages(KC_INPUT* input, KC_WINDOW* window);

// Shows or hides the system cursor over the window.
void fShowSystemCursor(bool show);

}  // namespace KOR
