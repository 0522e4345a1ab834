#pragma once
// The levels screen (LEVELS_SCREEN): the twenty levels of the current pack on two pages over the
// pack's room, each with its thumbnail, number and stars; levels not yet open show their lock, the
// last level played its marker, and a level opened by a level just finished flashes once. A click
// on an open level opens the board and leads to the level-start panel; Escape goes back to the
// packs. The screen owns its sprites, buttons and the current pack's thumbnails.
#include <memory>
#include <string>
#include <vector>

#include "game/screens/career_flash.h"
#include "game/screens/fade_slide.h"
#include "game/screens/screen.h"

namespace KOR {
class KC_SPRITE;
class KC_PUSH_BUTTON;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;

class MAHJONG_LEVELS_SCREEN : public MAHJONG_SCREEN {
public:
    static constexpr int LEVELS = 20;
    // The three columns with their stars stay inside the room's frame, which ends at x 920.
    static constexpr float FIRST_X = 380.0f;
    static constexpr float PARKED_X = 1590.0f;  // where the buttons slide out to
    static constexpr float FIRST_Y = 130.0f;
    static constexpr float COLUMN_STEP = 210.0f, ROW_STEP = 150.0f, PAGE_STEP = 960.0f;

    explicit MAHJONG_LEVELS_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_LEVELS_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    // The open levels of the page shown (the keys start on the last one played, else the newest
    // open one), the page arrow, then the menu panel.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order) override;
    // Lays the current pack out: open and locked levels, the page, the room, the thumbnails.
    void fEnter(int from) override;

    // Centre of level n (1..20) for the buttons' current x.
    float fLevelX(int level) const;
    float fLevelY(int level) const;
    float fPageX(int page) const;

    MAHJONG_GAME_MANAGER& manager;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> buttons[LEVELS];
    std::unique_ptr<KOR::KC_PUSH_BUTTON> nextPage, previousPage;
    std::unique_ptr<KOR::KC_SPRITE> room, star, marker, flash;
    std::unique_ptr<KOR::KC_SPRITE> thumbnails[LEVELS];
    int pack = 0;  // the pack whose thumbnails are loaded
    int page = 1;
    float x = FIRST_X;     // centre x of the first button
    MAHJONG_SLIDE slide;   // the buttons' x
    bool leaving = false;  // sliding out towards another menu screen
    bool opening = false;  // a level was chosen: the mask fades in, then the level starts
    int flashLevel = 0;    // the level that has just opened
    MAHJONG_CAREER_FLASH unblock;

private:
    void fLoadPack(int newPack);
    void fPlaceButtons();
    void fClicks();
    void fTurnPage(int newPage);
    std::vector<KOR::KC_TEXTURE*> _subscriptions;  // the screen's own pictures
    std::vector<KOR::KC_TEXTURE*> _packPictures;   // the current pack's room and thumbnails
    // The buttons' faces: each button gives its own back when it goes, so these are only put away
    // while the screen is not shown, never given back by the screen.
    std::vector<KOR::KC_TEXTURE*> _buttonFaces;
};
