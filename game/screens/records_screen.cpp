/*
 * Shows one player's results beside the menu panel: five lines of totals above a table for one
 * pack, turned by two arrows or the Left and Right keys. The text is built anew on each draw from
 * the manager's current player, so the screen keeps no figures itself. Its own state is mainly the
 * pack number, which picks the table, and stripX, the sideways offset shared by plate, text and
 * arrows. fEnter chooses the pack and starts the slide, fUpdate moves stripX and then takes input,
 * and fDraw adds stripX to the page's x positions.
 */
#include "game/screens/records_screen.h"

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/key_codes.h"
#include "engine/core/utf.h"
#include "engine/gui/push_button.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/play/records.h"
#include "game/play/text_fill.h"
#include "game/screens/game_manager.h"
#include "game/screens/menu_panel.h"
#include "game/screens/message_box.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

constexpr float TITLE_X = 647.0f, TITLE_Y = 45.0f;  // the middle of the room beside the panel
constexpr float PAGE_ARROWS = 30.0f;                // the arrows stand this far beyond the page label
constexpr uint32_t PLATE_COLOUR = 0xC8000000;
constexpr uint32_t DIM_COLOUR = 0xFFA89A80;  // a level not played yet
// In step with COLUMN_X and the cells fRow returns: the same index means the same column in all
// three.
const char* const COLUMN_KEYS[MAHJONG_RECORDS_SCREEN::COLUMNS] = {
    "records_level", "records_col_won", "records_col_time", "records_col_score", "records_col_moves"};

std::u16string fNumber(int value) { return fToUtf16(std::to_string(value)); }

}  // namespace

MAHJONG_RECORDS_SCREEN::MAHJONG_RECORDS_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    fHoldWhileShown(_subscriptions);
    bigFont = fMakeGameFont(manager.strings, "big_font_fnt", "big_font_png", -3, _subscriptions);
    veil = fWindowBackdrop("Dark_back.png", _subscriptions);
    plate = fCentredSprite("black_mask.png", _subscriptions);
    plate->fSetSize(PLATE_RIGHT - PLATE_LEFT, PLATE_BOTTOM - PLATE_TOP);
    plate->fSetPivot(0);
    plate->fSetColor(PLATE_COLOUR);
    forwardButton = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("RightPoint_smoll.png"), nullptr, KC_HIT_SHAPE::CIRCLE);
    backButton = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("LeftPoint_smoll.png"), nullptr, KC_HIT_SHAPE::CIRCLE);
    stripX = static_cast<float>(fWindowWidth()) + PARKED_RIGHT;
    // Needs stripX set first, as the arrows' positions are worked out from it.
    fPlaceButtons();
}

// The sprites, buttons and font use the subscribed textures, so they go before the subscriptions
// are given back. Left to the members' own destruction they would outlive them, since that runs
// after this body.
MAHJONG_RECORDS_SCREEN::~MAHJONG_RECORDS_SCREEN() {
    forwardButton.reset();
    backButton.reset();
    veil.reset();
    plate.reset();
    bigFont.reset();
    fUnsubscribeAll(_subscriptions);
}

std::vector<std::u16string> MAHJONG_RECORDS_SCREEN::fTotals() {
    const MAHJONG_PLAYER& player = manager.player;
    const MAHJONG_CAREER_TOTALS career = fCareerTotals(player);
    int freeWon = 0, freePlayed = 0;
    for (const auto& [id, record] : player.layoutRecords) {
        // Free play keeps a record per layout, so its two totals are summed here with the
        // profile's clamped addition.
        MAHJONG_PLAYER::fAddClamped(freePlayed, record.played);
        MAHJONG_PLAYER::fAddClamped(freeWon, record.won);
    }
    int dailyWon = 0;
    for (const MAHJONG_DAILY_DAY& day : player.daily.days) dailyWon += day.won;
    constexpr int CAREER_LEVELS = MAHJONG_PLAYER::PACKS * MAHJONG_PLAYER::LEVELS;
    // Each way of playing under its own name: its games won of those played.
    const auto won = [this](const char* name, int wins, int games) {
        return manager.fText(name) + u": " + fFillText(manager.fText("free_won"), {fNumber(wins), fNumber(games)});
    };
    // The order here is the order on screen. Finished levels are counted out of PACKS x LEVELS and
    // stars out of three times that, so 20 levels in a pack allow 60 stars. Each stored daily day
    // counts as one game played.
    return {won("career", career.won, career.played),
            fFillText(manager.fText("records_finished"), {fNumber(career.finished), fNumber(CAREER_LEVELS)}),
            fFillText(manager.fText("records_stars"), {fNumber(career.stars), fNumber(3 * CAREER_LEVELS)}),
            won("daily_title", dailyWon, static_cast<int>(player.daily.days.size())) + u", " +
                fFillText(manager.fText("daily_best"), {fNumber(player.daily.bestStreak)}),
            won("freeplay", freeWon, freePlayed)};
}

std::vector<std::u16string> MAHJONG_RECORDS_SCREEN::fRow(int level) {
    // Pack and level count from 1, the table from 0: pack 2, level 1 reads [1][0]. The level must
    // lie in 1..LEVELS; fEnter and fUpdate keep pack in range.
    const MAHJONG_RECORD& record = manager.player.levelRecords[pack - 1][level - 1];
    // Best figures show only after a win. A level played three times without one reads "0/3" and
    // three dashes.
    const bool won = record.won > 0;
    return {fNumber(level),
            fNumber(record.won) + u"/" + fNumber(record.played),
            won ? fToUtf16(fRecordTimeText(record.bestTime)) : u"\u2014",
            won ? fNumber(record.bestScore) : u"\u2014",
            won ? fNumber(record.fewestMoves) : u"\u2014"};
}

// The arrows hold their own positions, so this must run after every change of stripX or they stay
// behind the page. The label is measured with page 1 whatever pack shows, which keeps the arrows
// still while paging. A label 80 wide, with the page in place, puts them at 647 + 40 + 30 = 717
// and 577; without a font the width counts as 0.
void MAHJONG_RECORDS_SCREEN::fPlaceButtons() {
    const float label = manager.regularFont
                            ? static_cast<float>(manager.regularFont->fLineWidthW(
                                  (manager.fText("page") + u" 1/" + fNumber(MAHJONG_PLAYER::PACKS)).c_str()))
                            : 0.0f;
    forwardButton->node->fSetPosition(TITLE_X + stripX + label / 2.0f + PAGE_ARROWS, PAGE_Y);
    backButton->node->fSetPosition(TITLE_X + stripX - label / 2.0f - PAGE_ARROWS, PAGE_Y);
}

void MAHJONG_RECORDS_SCREEN::fEnter(int) {
    leaving = false;
    // A remembered pack outside 1..PACKS falls back to 1, since pack indexes levelRecords
    // unchecked.
    pack = manager.player.lastPack >= 1 && manager.player.lastPack <= MAHJONG_PLAYER::PACKS ? manager.player.lastPack : 1;
    if (manager.menuPanel) manager.menuPanel->fPressTab(MAHJONG_MENU_PANEL::RECORDS_TAB);
    // Starts from wherever the page stands, so stripX need not be at its parked place.
    slide.fStart(stripX, 0.0f, manager.times.fadeTime);
}

int MAHJONG_RECORDS_SCREEN::fUpdate() {
    if (manager.menuPanel) manager.menuPanel->fUpdate();
    if (slide.active) {
        // The slide returns the step for this frame, not a position, hence the addition.
        stripX += slide.fUpdate(gFrameDelta);
        fPlaceButtons();
    }
    // An open message box holds back tab changes and paging, but the slide above still runs on.
    if (manager.messageBox && manager.messageBox->fVisible()) return 0;
    if (manager.fTabPageGoes(RECORDS_SCREEN, leaving, slide, stripX, PARKED_RIGHT)) return 0;
    if (slide.active) return 0;
    const bool left = gInput && gInput->fReleased(KEY_LEFT), right = gInput && gInput->fReleased(KEY_RIGHT);
    // The range test comes first, so an arrow that is not drawn is not updated either, and pack
    // stays within 1..PACKS. One frame turns one page at most, forward winning over back.
    if (pack < MAHJONG_PLAYER::PACKS && (forwardButton->fUpdate() == KC_PUSH_BUTTON::CLICKED || right)) {
        fPlaySound(manager.sounds, "button_click.ogg");
        ++pack;
    } else if (pack > 1 && (backButton->fUpdate() == KC_PUSH_BUTTON::CLICKED || left)) {
        fPlaySound(manager.sounds, "button_click.ogg");
        --pack;
    }
    return 0;
}

void MAHJONG_RECORDS_SCREEN::fDraw() {
    if (manager.screenBack) manager.screenBack->fDraw();
    veil->fDraw();
    // Drawn by its middle, x = (292 + 1004) / 2 = 648 when in place. The veil above takes no
    // offset and stays still while the page slides.
    plate->fDrawAt((PLATE_LEFT + PLATE_RIGHT) / 2.0f + stripX, (PLATE_TOP + PLATE_BOTTOM) / 2.0f);
    if (bigFont) bigFont->fDrawTextW(TITLE_X + stripX, TITLE_Y, manager.fText("records").c_str());
    KC_FONT* bold = manager.boldFont.get();
    KC_FONT* regular = manager.regularFont.get();
    if (regular) {
        regular->fSetColor(fGetConsts()->goldenColor);
        const std::vector<std::u16string> totals = fTotals();
        for (size_t i = 0; i < totals.size(); ++i)
            regular->fDrawBlockW(COLUMN_X[0] - 30.0f + stripX, TOTALS_Y + TOTALS_STEP * static_cast<float>(i),
                                 totals[i].c_str());
    }
    const MAHJONG_PACK_ENTRY* entry = manager.career.fPack(pack);
    if (bold) {
        bold->fSetColor(fGetConsts()->goldenColor);
        fDrawLineCentred(*bold, TITLE_X + stripX, PACK_Y, entry ? manager.fText(entry->name).c_str() : u"");
    }
    if (regular) {
        for (int c = 0; c < COLUMNS; ++c)
            fDrawLineCentred(*regular, COLUMN_X[c] + stripX, HEADER_Y, manager.fText(COLUMN_KEYS[c]).c_str());
        for (int level = 1; level <= MAHJONG_PLAYER::LEVELS; ++level) {
            const std::vector<std::u16string> row = fRow(level);
            const bool played = manager.player.levelRecords[pack - 1][level - 1].played > 0;
            // The font is shared and keeps its colour, so it is set for every row and put back to
            // golden for the page label.
            regular->fSetColor(played ? 0xFFFFFFFF : DIM_COLOUR);
            for (int c = 0; c < COLUMNS; ++c)
                fDrawLineCentred(*regular, COLUMN_X[c] + stripX,
                                 FIRST_ROW_Y + ROW_STEP * static_cast<float>(level - 1), row[static_cast<size_t>(c)].c_str());
        }
        regular->fSetColor(fGetConsts()->goldenColor);
        const std::u16string page = manager.fText("page") + u" " + fNumber(pack) + u"/" + fNumber(MAHJONG_PLAYER::PACKS);
        fDrawLineCentred(*regular, TITLE_X + stripX, PAGE_Y, page.c_str());
    }
    if (pack < MAHJONG_PLAYER::PACKS) forwardButton->fDraw();
    if (pack > 1) backButton->fDraw();
    // Drawn last, so the panel lies over the page as it slides.
    if (manager.menuPanel) manager.menuPanel->fDraw();
}
