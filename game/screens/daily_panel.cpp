/*
 * Chooses the day's deal and draws it beside the player's record and a month calendar. A refresh
 * sets the date, the shown month and, when needed, the deal with its level copy, tasks and
 * thumbnail; updating and drawing then work from those fields, so a refresh has to come first.
 * Clicks on the arrows change only the shown month, while a click on the plate is passed to the
 * caller as an answer. The scored try, the streak and the calendar marks are read from the
 * player's daily record on each draw, so a finished game shows without choosing the deal again.
 */
#include "game/screens/daily_panel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/utf.h"
#include "engine/gui/push_button.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/board/tile_metrics.h"
#include "game/play/career.h"
#include "game/play/consts.h"
#include "game/play/daily.h"
#include "game/play/text_fill.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_tasks.h"
#include "game/screens/screen_images.h"
#include "game/screens/text_wrap.h"

using namespace KOR;

namespace {

constexpr int CELL = 0, FIRST_MARK = 1;  // Calendar_marks.png: the day's cell, then won, lost, missed, today
constexpr uint32_t WHITE = 0xFFFFFFFF, DIM = 0xFF8A7A66;
constexpr float LEGEND_GAP = 18.0f, LEGEND_WORD = 14.0f, LEGEND_SCALE = 0.5f;

std::u16string fNumber(int value) { return fToUtf16(std::to_string(value)); }

// The frame behind a day's number for its mark; -1 for none.
int fMarkFrame(MAHJONG_DAILY_MARK mark) {
    // The frames follow the picture's order after the plain cell; marks not listed here, such as a
    // day still to come, get no frame.
    switch (mark) {
    case DAILY_WON: return FIRST_MARK;
    case DAILY_LOST: return FIRST_MARK + 1;
    case DAILY_MISSED: return FIRST_MARK + 2;
    case DAILY_OPEN: return FIRST_MARK + 3;
    default: return -1;
    }
}

}  // namespace

// The back's and marks' textures are listed in the caller's pictures, but the faces of the three
// buttons are not.
MAHJONG_DAILY_PANEL::MAHJONG_DAILY_PANEL(MAHJONG_GAME_MANAGER& manager, std::vector<KC_TEXTURE*>& pictures)
    : manager(manager) {
    back = fCentredSprite("Daily_back.png", pictures);
    back->fSetPosition(X, TOP + HEIGHT / 2.0f);
    marks = fFrameSprite("Calendar_marks.png", 5, 1, pictures);
    play = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("FreePlay_plate.png"), nullptr, KC_HIT_SHAPE::RECTANGLE);
    play->node->fSetPosition(X, PLAY_Y);
    monthBack = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("LeftPoint_smoll.png"), nullptr, KC_HIT_SHAPE::CIRCLE);
    monthForward = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("RightPoint_smoll.png"), nullptr, KC_HIT_SHAPE::CIRCLE);
    monthBack->node->fSetPosition(X - MONTH_ARROWS, MONTH_Y);
    monthForward->node->fSetPosition(X + MONTH_ARROWS, MONTH_Y);
}

// Lets go of the sprites and buttons only; the textures in the owner's list are left to the owner.
MAHJONG_DAILY_PANEL::~MAHJONG_DAILY_PANEL() {
    play.reset();
    monthBack.reset();
    monthForward.reset();
    back.reset();
    marks.reset();
}

void MAHJONG_DAILY_PANEL::fRefresh() {
    const MAHJONG_DATE now = fToday();
    // Compared before today is overwritten. A missing level also counts as a new day, so a deal
    // that could not be chosen is tried again at the next refresh.
    const bool newDay = !level || now != today;
    today = now;
    todayNumber = fDayNumber(today);
    // The calendar returns to the current month on each refresh, even when the deal is kept.
    year = today.year;
    month = today.month;
    if (!newDay || !gLoader) return;
    // The proof deals on a board of the game's metrics, which the tile set gives before any board exists.
    if (gTileMetrics.sizeX <= 1) fReadTileSet(gLoader->fLoadXml("tiles.xml"), manager.player.tileSet, gTileMetrics);
    // Dropped before choosing, so that a failed choice leaves no level of an earlier day behind.
    level.reset();
    // The chooser reads candidate levels through this callback and fills deal; the result also
    // decides whether the plate can be pressed.
    available = fChooseDailyDeal(
        today, [](int pack, int lvl) { return gLoader->fLoadXml(fLevelFileName(pack, lvl)); }, deal);
    play->fSetState(available ? BUTTON_IDLE : BUTTON_INERT);
    if (!available) return;
    level = std::make_shared<pugi::xml_document>();
    // The reset copies the loader's document into the panel's own one; if the file cannot be had,
    // the document stays empty.
    if (const pugi::xml_document* file = gLoader->fLoadXml(fLevelFileName(deal.pack, deal.level))) level->reset(*file);
    // This layout lives only long enough to read the two tasks out of the level.
    MAHJONG_LAYOUT board;
    board.fLoadLevelDocument(level.get(), fLevelFileName(deal.pack, deal.level));
    tasks[0] = board.task[0];
    tasks[1] = board.task[1];
    thumbnail.fBuild(level.get(), THUMB_WIDTH, THUMB_HEIGHT);
}

// Any record for today, won or lost, means the scored try is spent.
bool MAHJONG_DAILY_PANEL::fTodayOpen() const { return !fDailyDay(manager.player.daily, todayNumber); }

int MAHJONG_DAILY_PANEL::fFirstMonth() const {
    const MAHJONG_DAILY& daily = manager.player.daily;
    // Takes the front entry as the earliest, so the record must be kept oldest first. With no days
    // tried the range is today's month alone and neither arrow shows.
    const MAHJONG_DATE first = daily.days.empty() ? today : fDateOfDay(daily.days.front().day);
    return fMonthIndex(first.year, first.month);
}

int MAHJONG_DAILY_PANEL::fUpdate() {
    const int shown = fMonthIndex(year, month);
    // The range is checked before the button is updated, so an arrow that is not drawn cannot be
    // clicked.
    if (shown > fFirstMonth() && monthBack->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        fPlaySound(manager.sounds, "button_click.ogg");
        // Working on a single month index carries the year: January 2027 is 24324, one less is
        // 24323, which gives year 2026 and month 11 + 1 = 12.
        year = (shown - 1) / 12;
        month = (shown - 1) % 12 + 1;
    } else if (shown < fMonthIndex(today.year, today.month) && monthForward->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        fPlaySound(manager.sounds, "button_click.ogg");
        // The same carry forwards: December 2026 is 24323, and 24324 gives year 2027 and month 1.
        year = (shown + 1) / 12;
        month = (shown + 1) % 12 + 1;
    }
    if (available && play->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        fPlaySound(manager.sounds, "button_play_click.ogg");
        return PLAY;
    }
    return NOTHING;
}

void MAHJONG_DAILY_PANEL::fDraw(KC_SPRITE& tile) {
    back->fDraw();
    KC_FONT* bold = manager.boldFont.get();
    KC_FONT* regular = manager.regularFont.get();
    // Without both fonts only the back is drawn. fDrawCalendar dereferences the regular font
    // unchecked and relies on this test.
    if (!bold || !regular) return;
    const uint32_t golden = fGetConsts()->goldenColor;
    bold->fSetColor(golden);
    fDrawLineCentred(*bold, X, TITLE_Y, manager.fText("daily_title").c_str());
    regular->fSetColor(golden);
    if (!available) {
        fDrawLineCentred(*regular, X, NAME_Y, manager.fText("free_unplayable").c_str());
    } else {
        const MAHJONG_PACK_ENTRY* pack = manager.career.fPack(deal.pack);
        // A pack the career does not know is shown by its number.
        const std::u16string packName = pack ? manager.fText(pack->name) : fNumber(deal.pack);
        // The pack and the level on one line, or the pack alone where a language makes that too long.
        const std::u16string named = fFillText(manager.fText("pack_level"), {packName, fNumber(deal.level)});
        fDrawLineCentred(*regular, X, NAME_Y,
                         (regular->fBlockWidthW(named.c_str()) <= TEXT_WIDTH ? named : packName).c_str());
        thumbnail.fDraw(tile, X - THUMB_WIDTH / 2.0f, THUMB_Y);
        float y = TASK_Y;
        // A task without a text key is skipped and takes no line, so a second task moves up into
        // its place.
        for (const MAHJONG_TASK& task : tasks)
            if (const char* key = fTaskKey(task)) {
                const std::u16string line = manager.fText(key) + u" " + fToUtf16(fTaskValueText(task.kind, task.value));
                fDrawLineCentred(*regular, X, y, line.c_str());
                y += LINE_STEP;
            }
    }
    // No record means the try is still open; the same pointer picks the plate's word further down.
    const MAHJONG_DAILY_DAY* attempt = fDailyDay(manager.player.daily, todayNumber);
    const char* status = !attempt ? "daily_open" : attempt->won ? "daily_won" : "daily_lost";
    const std::u16string wrapped = fWrapWords(*regular, manager.fText(status), TEXT_WIDTH);
    // The block is drawn from its left edge, so half its width is taken off to centre it.
    regular->fDrawBlockW(X - regular->fBlockWidthW(wrapped.c_str()) / 2.0f, STATUS_Y - 9.0f, wrapped.c_str());
    play->fDraw();
    fDrawLineCentred(*regular, X, PLAY_Y, manager.fText(attempt ? "replay" : "daily_play").c_str());
    fDrawLineCentred(*regular, X, STREAK_Y,
                     fFillText(manager.fText("daily_streak"),
                               {fNumber(fDailyStreak(manager.player.daily, todayNumber))})
                         .c_str());
    fDrawLineCentred(*regular, X, STREAK_Y + LINE_STEP,
                     fFillText(manager.fText("daily_best"), {fNumber(manager.player.daily.bestStreak)}).c_str());
    fDrawCalendar();
}

void MAHJONG_DAILY_PANEL::fDrawCalendar() {
    KC_FONT& regular = *manager.regularFont;
    const uint32_t golden = fGetConsts()->goldenColor;
    // The month as the date is written everywhere (2027-01): no language needs its own name for it.
    char heading[16];
    std::snprintf(heading, sizeof heading, "%04d-%02d", year, month);
    fDrawLineCentred(regular, X, MONTH_Y, fToUtf16(heading).c_str());
    const int shown = fMonthIndex(year, month);
    if (shown > fFirstMonth()) monthBack->fDraw();
    if (shown < fMonthIndex(today.year, today.month)) monthForward->fDraw();
    const int first = fDayNumber({year, month, 1});
    // The weekday of the first is the number of cells left empty before day 1.
    const int offset = fWeekday(first);
    for (int day = 1; day <= fDaysInMonth(year, month); ++day) {
        const int cell = offset + day - 1;
        // Column 3 is the middle one. If the first falls in column 4, day 1 is cell 4 at x 860 +
        // 38 = 898 in the first row, and day 4 is cell 7 at x 860 - 114 = 746, one row down at y
        // 543.
        const float x = X + static_cast<float>(cell % 7 - 3) * DAY_STEP;
        const float y = FIRST_WEEK_Y + static_cast<float>(cell / 7) * WEEK_STEP;
        // One sprite serves for both cell and mark, so the frame is set again before each draw;
        // the cell goes first to lie under the mark.
        marks->fSetFrame(5, 1, CELL);
        marks->fDrawAt(x, y);
        const MAHJONG_DAILY_MARK mark = fDailyMark(manager.player.daily, first + day - 1, todayNumber);
        if (const int frame = fMarkFrame(mark); frame >= 0) {
            marks->fSetFrame(5, 1, frame);
            marks->fDrawAt(x, y);
        }
        regular.fSetColor(mark == DAILY_COMING || mark == DAILY_NONE ? DIM : WHITE);
        fDrawLineCentred(regular, x, y, fNumber(day).c_str());
    }
    // The day numbers changed the shared font's colour, so it is set back before the legend and
    // later users.
    regular.fSetColor(golden);
    // The legend's marks and words, centred as a row whatever the words' lengths. A missed day's
    // ring is the one mark a player reads without a word (and the row has no room for a third in
    // every language).
    const char* const legend[] = {"daily_legend_won", "daily_legend_lost"};
    // Starts with the one gap between the two entries. Words 40 and 50 wide give 18 + 54 + 64 =
    // 136, so the first mark stands at 860 - 68 + 7 = 799, its word starts at 813 and the second
    // mark stands at 871.
    float width = LEGEND_GAP;
    for (const char* key : legend) width += LEGEND_WORD + regular.fBlockWidthW(manager.fText(key).c_str());
    float x = X - width / 2.0f + LEGEND_WORD / 2.0f;
    for (int i = 0; i < 2; ++i) {
        // Pairs the won and lost frames with the legend's keys by position, so the two orders must
        // agree.
        marks->fSetFrame(5, 1, FIRST_MARK + i);
        marks->fDrawAt(x, LEGEND_Y, 0.0f, LEGEND_SCALE);
        const std::u16string& word = manager.fText(legend[i]);
        regular.fDrawBlockW(x + LEGEND_WORD, LEGEND_Y - regular.fBlockHeightW(word.c_str()) / 2.0f, word.c_str());
        x += LEGEND_WORD + regular.fBlockWidthW(word.c_str()) + LEGEND_GAP;
    }
}
