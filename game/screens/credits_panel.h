#pragma once
// The credits panel, opened from the options panel: the credits lines of the string table on
// "Credits_back.png", sliding down to the window's centre over a darkening backdrop and back up
// when its OK button is clicked. It owns its sprites and button; fonts and sounds are the manager's.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/screens/fade_slide.h"

namespace KOR {
class KC_LOCMAN;
class KC_PUSH_BUTTON;
class KC_FOCUS_ORDER;
class KC_SPRITE;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;

// One credits line: 1 plain (regular font), 2 a heading (bold), 3 a company (bold outlined, white).
using MAHJONG_CREDITS_LINE = std::pair<int, std::u16string>;

// For n = 1, 2, ...: "credits_" + n (type 1), else "credits_" + n + "_b" (type 2), else
// "credits_" + n + "_company" (type 3); the first n with none of them ends the list.
std::vector<MAHJONG_CREDITS_LINE> fBuildCreditsLines(const KOR::KC_LOCMAN& strings);
// The advance before a line of this type after a line of the previous type (0: none before).
float fCreditsAdvance(int type, int previousType);

class MAHJONG_CREDITS_PANEL {
public:
    static constexpr float OFF_SCREEN_Y = -300.0f;

    explicit MAHJONG_CREDITS_PANEL(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_CREDITS_PANEL();

    void fOpen();
    // One frame while shown; false once the panel has closed above the window.
    bool fUpdate();
    void fDraw();
    // OK, while the panel rests.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order);
    bool fShown() const { return shown; }
    // The panel's subscriptions, for the options overlay that holds them only while it shows.
    std::vector<KOR::KC_TEXTURE*>& fPictures() { return _subscriptions; }

    MAHJONG_GAME_MANAGER& manager;
    std::vector<MAHJONG_CREDITS_LINE> lines;
    std::unique_ptr<KOR::KC_SPRITE> back;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> ok;
    MAHJONG_SLIDE slide;  // the panel's y
    MAHJONG_FADE fade;    // the backdrop's
    bool shown = false;

private:
    void fPlace(float y);
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
};
