#pragma once
// The records page (RECORDS_SCREEN), beside the menu panel: the career's totals (games played and
// won, levels finished, stars), the daily deal's and free play's wins, and one pack's table of its
// twenty levels (games played and won, best time, best score, fewest moves), a pack a page with
// arrows either side of the page's number. It slides in from the right like the other menu screens
// and out again before another tab's screen comes; Escape goes back to the career. The figures are
// read from the player's profile each frame, so a new player's show at once.
#include <memory>
#include <string>
#include <vector>

#include "game/screens/fade_slide.h"
#include "game/screens/screen.h"

namespace KOR {
class KC_FONT;
class KC_PUSH_BUTTON;
class KC_SPRITE;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;

class MAHJONG_RECORDS_SCREEN : public MAHJONG_SCREEN {
public:
    static constexpr float PARKED_RIGHT = 1200.0f;  // the page rests this far right while away
    // The page's plate between the menu panel and the window's right edge.
    static constexpr float PLATE_LEFT = 292.0f, PLATE_RIGHT = 1004.0f, PLATE_TOP = 84.0f, PLATE_BOTTOM = 724.0f;
    static constexpr int COLUMNS = 5;  // level, won of played, best time, best score, fewest moves
    static constexpr float COLUMN_X[COLUMNS] = {360.0f, 480.0f, 620.0f, 770.0f, 915.0f};
    static constexpr float TOTALS_Y = 102.0f, TOTALS_STEP = 22.0f;
    static constexpr float PACK_Y = 252.0f, HEADER_Y = 286.0f, FIRST_ROW_Y = 312.0f, ROW_STEP = 20.0f;
    static constexpr float PAGE_Y = 745.0f;

    explicit MAHJONG_RECORDS_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_RECORDS_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    void fEnter(int from) override;

    // The totals' lines and a row of the pack's table, as drawn.
    std::vector<std::u16string> fTotals();
    std::vector<std::u16string> fRow(int level);

    MAHJONG_GAME_MANAGER& manager;
    std::unique_ptr<KOR::KC_FONT> bigFont;
    std::unique_ptr<KOR::KC_SPRITE> veil, plate;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> forwardButton, backButton;
    MAHJONG_SLIDE slide;  // the page's x
    float stripX = 0.0f;  // 0 in place
    bool leaving = false;
    int pack = 1;  // the pack whose table shows

private:
    void fPlaceButtons();
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
};
