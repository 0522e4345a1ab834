#pragma once
// The trophies screen (TROPHIES_SCREEN): the three-page shelf with the best trophy of each group, or
// its concealed placeholder, under the big "trophies" title, and the page arrows either side of the
// page's number (back from page 2 on, forward up to the last page). The shelf and its fourteen
// trophies move as one strip: in from the right when the screen is entered, one page to the left or
// right on an arrow, and out to the right before the screen is left. The menu panel runs
// and is drawn over the shelf as on the other career screens; the trophies are rebuilt from the
// player's list with the menus.
#include <memory>
#include <string>
#include <vector>

#include "game/screens/awards.h"
#include "game/screens/fade_slide.h"
#include "game/screens/screen.h"

namespace KOR {
class KC_FONT;
class KC_PUSH_BUTTON;
class KC_SPRITE;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;
class MAHJONG_TROPHY;

// What the shelf writes beside one trophy: its card (title and description, awards.h) in the room
// between the trophy and the next one to its right (or the page's edge), under the board above
// (or the screen's title) and above the trophy's own board, level with the picture, on a dark
// plate that keeps the words legible over the backdrop's light window panes. Places are offsets
// from the trophy's bottom centre.
struct MAHJONG_SHELF_LABEL {
    MAHJONG_TROPHY_CARD card;
    float x = 0.0f, y = 0.0f;  // the card's top left
    float plateX0 = 0.0f, plateY0 = 0.0f, plateX1 = 0.0f, plateY1 = 0.0f;
};

class MAHJONG_TROPHIES_SCREEN : public MAHJONG_SCREEN {
public:
    static constexpr float PARKED_RIGHT = 1200.0f;  // the shelf rests this far right of the window's width
    // Trophies stand this far left of their slots' places, the left column more, to leave their
    // cards room.
    static constexpr float LEFT_SLOT_SHIFT = 50.0f, RIGHT_SLOT_SHIFT = 20.0f;

    explicit MAHJONG_TROPHIES_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_TROPHIES_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    // The page arrows the page shows, then the menu panel, while the shelf rests.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order) override;
    // The strip slides in from where it was parked; page 1.
    void fEnter(int from) override;
    // New trophies from the player's list.
    void fRebuild() override;
    // The big font of the title in the language now shown.
    void fChangeLanguage() override;
    // Slides the strip out to the right; once parked the manager changes to `next`. The shelf closes
    // itself when the menu panel chooses another screen.
    void fCloseTo(int next);

    float fShelfX() const;

    MAHJONG_GAME_MANAGER& manager;
    std::unique_ptr<KOR::KC_FONT> bigFont;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> forwardButton, backButton;
    std::unique_ptr<KOR::KC_SPRITE> shelf, dimmer, plate;
    std::vector<std::unique_ptr<MAHJONG_TROPHY>> trophies;  // the fourteen slots
    std::vector<MAHJONG_SHELF_LABEL> labels;                // one for each slot
    MAHJONG_SLIDE slide;                                    // the strip's x
    int page = 1;
    int closingTo = -1;  // the screen to go to once the strip is parked; -1 while open

private:
    void fBuildTrophies();
    MAHJONG_SHELF_LABEL fLabel(const MAHJONG_TROPHY& trophy, float x, float y) const;
    void fMoveStrip(float dx);
    void fPlacePageButtons();
    void fTurnTo(int newPage);
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
};
