#pragma once
// The daily deal's board on free play's screen: today's layout (a career level, with its name, its
// thumbnail and its two tasks), whether today's scored try is still to come, won or lost, the play
// plate (a replay once tried, unscored), the streak of days won and the best run, and a month's
// calendar marking each day won, lost or missed, with arrows to earlier months the player has tried
// and back. Today's deal is chosen when the board is refreshed (the screen's entry), from the local
// date alone (daily_deal.h). Owns its sprites and buttons; the pictures go in the owner's list.
#include <memory>
#include <vector>

#include "game/board/layout.h"
#include "game/play/calendar.h"
#include "game/play/daily_deal.h"
#include "game/screens/layout_thumbnail.h"

namespace pugi {
class xml_document;
}
namespace KOR {
class KC_PUSH_BUTTON;
class KC_SPRITE;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;

class MAHJONG_DAILY_PANEL {
public:
    // The board's place: its middle, top and size (Daily_back.png).
    static constexpr float X = 860.0f, TOP = 55.0f, WIDTH = 300.0f, HEIGHT = 680.0f;
    static constexpr float TITLE_Y = 95.0f, NAME_Y = 140.0f;
    static constexpr float THUMB_Y = 155.0f, THUMB_WIDTH = 260.0f, THUMB_HEIGHT = 96.0f;
    static constexpr float TASK_Y = 268.0f, LINE_STEP = 20.0f, STATUS_Y = 314.0f, PLAY_Y = 372.0f;
    static constexpr float STREAK_Y = 414.0f, MONTH_Y = 474.0f, FIRST_WEEK_Y = 512.0f;
    static constexpr float WEEK_STEP = 31.0f, DAY_STEP = 38.0f, MONTH_ARROWS = 115.0f, LEGEND_Y = 706.0f;
    static constexpr float TEXT_WIDTH = 270.0f;  // the board's lines keep within this, the status wraps to it
    // fUpdate's answers.
    static constexpr int NOTHING = 0, PLAY = 1;

    MAHJONG_DAILY_PANEL(MAHJONG_GAME_MANAGER& manager, std::vector<KOR::KC_TEXTURE*>& pictures);
    ~MAHJONG_DAILY_PANEL();

    // Today's date and deal (chosen again only on another day), and today's month shown.
    void fRefresh();
    // The play plate, Enter on it and the month arrows: PLAY when today's deal is asked for.
    int fUpdate();
    void fDraw(KOR::KC_SPRITE& tile);
    // True when the day's scored try has not been made yet.
    bool fTodayOpen() const;

    MAHJONG_GAME_MANAGER& manager;
    MAHJONG_DATE today;
    int todayNumber = 0;
    bool available = false;  // today's deal could be chosen
    MAHJONG_DAILY_DEAL deal;
    std::shared_ptr<pugi::xml_document> level;  // today's level file
    MAHJONG_TASK tasks[2];
    MAHJONG_LAYOUT_THUMBNAIL thumbnail;
    int year = 0, month = 0;  // the month the calendar shows
    std::unique_ptr<KOR::KC_SPRITE> back, marks;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> play, monthBack, monthForward;

private:
    // The months the arrows may show: from the first day tried (or today's) to today's.
    int fMonthIndex(int y, int m) const { return y * 12 + m - 1; }
    int fFirstMonth() const;
    void fDrawCalendar();
};
