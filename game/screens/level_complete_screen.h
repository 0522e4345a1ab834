#pragma once
// The level-complete screen (LEVEL_COMPLETE_SCREEN): the won board under a darkened veil and the
// level-complete panel with the level's score, each task's result against its target and the
// stars: the first for the win, the second for the first task, the third for the second; the win
// goes into the level's records, and a best it beats is named beside the next button. A pulse
// runs over the stars earned one after the other; three stars also throw amber sparks. The next
// button (or Enter, or Escape) leads on: to the levels, to the packs after a pack's last level, or
// to the closing comic after the career's last level. Owns its sprites, buttons and sparks.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/transform.h"
#include "game/play/records.h"
#include "game/screens/fade_slide.h"
#include "game/screens/screen.h"

namespace KOR {
class KC_SPRITE;
class KC_PUSH_BUTTON;
class KC_BOT_BLOB;
class KC_PARTICLE_SYSTEM;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;

struct MAHJONG_RESULT_LINE {
    std::u16string text;  // "Moves: 12 / 20"
    int icon = 0;         // index into the screen's icons
    bool met = false;
};

class MAHJONG_LEVEL_COMPLETE_SCREEN : public MAHJONG_SCREEN {
public:
    static constexpr float TITLE_ABOVE = 188.0f;
    static constexpr float STARS_ABOVE = 95.0f, STAR_STEP = 90.0f;
    static constexpr float SCORE_ABOVE = 15.0f;
    static constexpr float FIRST_LINE_BELOW = 35.0f, LINE_STEP = 42.0f;
    // The result lines are wider than the targets alone: the markers stand further right.
    static constexpr float ICON_LEFT = 225.0f, TEXT_RIGHT = -20.0f, MARKER_RIGHT = 205.0f;
    static constexpr float ICON_SCALE = 0.8f;  // the 48-pixel task icons, a gap apart on 42-pixel lines
    static constexpr float NEXT_RIGHT = 45.0f, NEXT_BELOW = 175.0f;
    // The deal's number, small, left of the next button (and the relaxed play mark after it): its
    // lines start this far left of the centre, inside the panel's frame; the best the win beat in
    // the player's records of the level, right of it, ending this far right of the middle.
    static constexpr float DEAL_LEFT = 250.0f, BEST_END = 250.0f;
    static constexpr float OUT_Y = -300.0f;

    explicit MAHJONG_LEVEL_COMPLETE_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_LEVEL_COMPLETE_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    // The next button, while the panel rests.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order) override;
    // Records the finished level in the career and builds the panel from the won board.
    void fEnter(int from) override;

    // Stars lit for the win and each task met: star 1 always, star 2 for task 1, star 3 for task 2.
    bool starLit[3] = {true, false, false};
    int pulseStar = 0;  // the star the pulse is on (0..2)
    int stars = 0;      // of the board
    int score = 0;
    MAHJONG_NEW_BEST newBest;  // what the win beat in the level's records

    MAHJONG_GAME_MANAGER& manager;
    std::unique_ptr<KOR::KC_SPRITE> panel, star, starGlow, marker;
    std::unique_ptr<KOR::KC_SPRITE> icons[4];
    std::unique_ptr<KOR::KC_PUSH_BUTTON> nextButton;
    std::unique_ptr<KOR::KC_BOT_BLOB> pulse;
    std::unique_ptr<KOR::KC_PARTICLE_SYSTEM> sparks;
    KOR::KC_TRANSFORM starNodes[3];
    std::vector<MAHJONG_RESULT_LINE> lines;
    float panelY = OUT_Y;
    MAHJONG_SLIDE slide;
    MAHJONG_FADE veil;
    bool leaving = false;

private:
    void fBuildPanel();
    void fUpdateStars();
    void fStartLeaving();
    void fPlaceButton();
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
    // The buttons' faces: each button gives its own back when it goes, so these are only put away
    // while the screen is not shown, never given back by the screen.
    std::vector<KOR::KC_TEXTURE*> _buttonFaces;
};
