/*
 * Keeps a list of layouts with one thumbnail each and a single chosen index, from which the page,
 * the button states and the target of the deal plates all follow. Entering fills the list when
 * needed; each update then handles a departure, an open box or a running fade before it looks at
 * the buttons and keys. Starting a game hands the level to the own-level screen, begins a fade to
 * black and sets `leaving`; a later update switches screens once that fade has ended. Drawing
 * reads this state and changes none of it.
 */
#include "game/screens/free_play_screen.h"

#include <algorithm>
#include <string>

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/key_codes.h"
#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/gui/push_button.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/play/player_profile.h"
#include "game/play/records.h"
#include "game/play/text_fill.h"
#include "game/screens/daily_panel.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_refusal.h"
#include "game/screens/own_level_screen.h"
#include "game/screens/player_box.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

constexpr float PAGE_ARROWS = 30.0f;  // the arrows stand this far beyond the page label
constexpr uint32_t WHITE = 0xFFFFFFFF;
// Indexed by PLATE, so the words must stay in the order of that enum.
const char* const PLATE_WORDS[MAHJONG_FREE_PLAY_SCREEN::PLATES] = {"new_deal", "deal_number", "same_deal"};

std::u16string fNumber(long long value) { return fToUtf16(std::to_string(value)); }

// The text cut to width at the font's size, an ellipsis at its end when it had to be cut.
std::u16string fFitted(const KC_FONT& font, std::u16string text, float width) {
    // The ellipsis is measured together with the text, so the shortened line fits as a whole. If
    // not even one character fits beside it, the ellipsis alone is returned.
    if (font.fBlockWidthW(text.c_str()) <= width) return text;
    while (!text.empty() && font.fBlockWidthW((text + u"\u2026").c_str()) > width) text.pop_back();
    return text + u"\u2026";
}

}  // namespace

MAHJONG_FREE_PLAY_SCREEN::MAHJONG_FREE_PLAY_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    fHoldWhileShown(_subscriptions);
    bigFont = fMakeGameFont(manager.strings, "big_font_fnt", "big_font_png", -3, _subscriptions);
    veil = fWindowBackdrop("Dark_back.png", _subscriptions);
    tile = std::make_unique<KC_SPRITE>(fSubscribe("FreePlay_tile.png", _subscriptions));
    for (int row = 0; row < ROWS; ++row) {
        cards[row] =
            std::make_unique<KC_PUSH_BUTTON>(fSubscribe("FreePlay_card.png"), nullptr, KC_HIT_SHAPE::RECTANGLE);
        cards[row]->node->fSetPosition(LIST_X, FIRST_CARD_Y + CARD_STEP * static_cast<float>(row));
    }
    for (int p = 0; p < PLATES; ++p) {
        plates[p] = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("FreePlay_plate.png"), nullptr, KC_HIT_SHAPE::RECTANGLE);
        // `p - 1` centres the three plates on LIST_X: their centres are at 135, 355 and 575.
        plates[p]->node->fSetPosition(LIST_X + PLATE_STEP * static_cast<float>(p - 1), PLATES_Y);
    }
    backButton = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("Back_button.png"));
    backButton->node->fSetPosition(BACK_X, TITLE_Y);
    pageBack = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("LeftPoint_smoll.png"), nullptr, KC_HIT_SHAPE::CIRCLE);
    pageForward = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("RightPoint_smoll.png"), nullptr, KC_HIT_SHAPE::CIRCLE);
    daily = std::make_unique<MAHJONG_DAILY_PANEL>(manager, _subscriptions);
}

MAHJONG_FREE_PLAY_SCREEN::~MAHJONG_FREE_PLAY_SCREEN() {
    // Everything that may draw from the subscribed textures goes first, and only then are the
    // subscriptions given up. The daily panel is among them, as the constructor handed it the same
    // list.
    daily.reset();
    for (auto& card : cards) card.reset();
    for (auto& plate : plates) plate.reset();
    backButton.reset();
    pageBack.reset();
    pageForward.reset();
    tile.reset();
    veil.reset();
    bigFont.reset();
    fUnsubscribeAll(_subscriptions);
}

// Replaces the whole list, so pointers got earlier from fChosen or fOnCard no longer hold.
// Thumbnails are rebuilt in step, because fDraw finds both by the same index. An entry that cannot
// be played has no document and passes null to its thumbnail.
void MAHJONG_FREE_PLAY_SCREEN::fReadEntries() {
    entries = fFreePlayEntries(manager.player, fDesignerLevelsFolder(), files);
    thumbnails.assign(entries.size(), MAHJONG_LAYOUT_THUMBNAIL());
    for (size_t i = 0; i < entries.size(); ++i)
        thumbnails[i].fBuild(entries[i].document.get(), THUMB_WIDTH, THUMB_HEIGHT);
    fLogf("free play: %zu layouts", entries.size());
}

void MAHJONG_FREE_PLAY_SCREEN::fEnter(int from) {
    leaving = false;
    // Coming back from a game keeps the list and the choice, unless there is no list yet. Files of
    // the command line are counted back from the end: with 40 entries and 2 files, index 38 is
    // chosen, which is on the eighth page.
    if (from != OWN_LEVEL_SCREEN || entries.empty()) {
        fReadEntries();
        // A layout named on the command line is the one wanted: it is chosen first.
        fChoose(files.empty() ? 0 : static_cast<int>(entries.size()) - static_cast<int>(files.size()));
    }
    daily->fRefresh();
    // Needed even when the list was kept: a game just played may have given the chosen layout a
    // last deal, which makes the Same deal plate available.
    fShowCards();
    // Lifts the mask only if the screen before left it dark.
    if (manager.blackMask && fAlpha(*manager.blackMask) > 0)
        manager.screenFade.fStart(manager.blackMask.get(), false, manager.times.fadeTime);
}

const MAHJONG_FREE_ENTRY* MAHJONG_FREE_PLAY_SCREEN::fChosen() const {
    return chosen >= 0 && chosen < static_cast<int>(entries.size()) ? &entries[static_cast<size_t>(chosen)] : nullptr;
}

const MAHJONG_FREE_ENTRY* MAHJONG_FREE_PLAY_SCREEN::fOnCard(int row) const {
    // On page 2, counted from 0, row 3 is entry 13. The last page may be part empty, so callers
    // must expect null.
    const int index = page * ROWS + row;
    return index < static_cast<int>(entries.size()) ? &entries[static_cast<size_t>(index)] : nullptr;
}

int MAHJONG_FREE_PLAY_SCREEN::fPages() const {
    // Rounds up, so 11 entries take 3 pages. An empty list still counts as one page, which keeps
    // the label at 1/1.
    return std::max(1, (static_cast<int>(entries.size()) + ROWS - 1) / ROWS);
}

void MAHJONG_FREE_PLAY_SCREEN::fChoose(int index) {
    // Callers may pass an index one step outside the list, as Up on the first card does with -1.
    // For an empty list the upper bound is held at 0, since std::clamp needs its bounds in order.
    chosen = std::clamp(index, 0, std::max(0, static_cast<int>(entries.size()) - 1));
    page = chosen / ROWS;
    fShowCards();
}

// Brings the buttons in line with `chosen`, `page` and the remembered deals, and has to run after
// any of them changes. The Same deal plate needs a remembered deal as well as a chosen entry; the
// other two need only the entry.
void MAHJONG_FREE_PLAY_SCREEN::fShowCards() {
    for (int row = 0; row < ROWS; ++row)
        cards[row]->fSetState(page * ROWS + row == chosen ? BUTTON_CHECKED : fOnCard(row) ? BUTTON_IDLE : BUTTON_INERT);
    const MAHJONG_FREE_ENTRY* entry = fChosen();
    const bool known = entry && manager.freePlayDeals.count(entry->id);
    for (int p = 0; p < PLATES; ++p)
        plates[p]->fSetState(entry && (p != SAME_DEAL || known) ? BUTTON_IDLE : BUTTON_INERT);
    // Measures the same words that fDraw writes, so the arrows move outward as the label grows
    // with the language or the page number. Without a font the label counts as having no width.
    const float label = manager.regularFont
                            ? static_cast<float>(manager.regularFont->fLineWidthW(
                                  (manager.fText("page") + u" " + fNumber(page + 1) + u"/" + fNumber(fPages())).c_str()))
                            : 0.0f;
    pageBack->node->fSetPosition(LIST_X - label / 2.0f - PAGE_ARROWS, PAGE_Y);
    pageForward->node->fSetPosition(LIST_X + label / 2.0f + PAGE_ARROWS, PAGE_Y);
}

// The first line is the one fDraw sets in bold and shortens to fit, so the result must never be
// empty. The lines after it are drawn at full length.
std::vector<std::u16string> MAHJONG_FREE_PLAY_SCREEN::fCardWords(const MAHJONG_FREE_ENTRY& entry) {
    // A career layout is named by its pack and level; a file by its own name, suffix and all, which
    // tells a designer's level (.xml) from a KDE layout (.layout).
    std::vector<std::u16string> words;
    if (entry.kind == FREE_CAREER) {
        // A pack the career tables do not know is shown by its number.
        const MAHJONG_PACK_ENTRY* pack = manager.career.fPack(entry.pack);
        words = {pack ? manager.fText(pack->name) : fNumber(entry.pack),
                 fFillText(manager.fText("free_level"), {fNumber(entry.level)})};
    } else {
        const size_t slash = entry.path.rfind('/');
        words = {fToUtf16(slash == std::string::npos ? entry.path : entry.path.substr(slash + 1))};
    }
    words.push_back(entry.document ? fFillText(manager.fText("free_tiles"), {fNumber(entry.tiles)})
                                   : manager.fText("free_unplayable"));
    return words;
}

std::vector<std::u16string> MAHJONG_FREE_PLAY_SCREEN::fRecordWords(const MAHJONG_FREE_ENTRY& entry) {
    // Looked up with find, so that drawing a card never adds an empty record to the player's
    // profile. The best time, score and moves are told only after a win, as there is nothing to
    // compare before one.
    const auto found = manager.player.layoutRecords.find(entry.id);
    if (found == manager.player.layoutRecords.end() || found->second.fEmpty()) return {};
    const MAHJONG_RECORD& r = found->second;
    std::vector<std::u16string> words = {fFillText(manager.fText("free_won"), {fNumber(r.won), fNumber(r.played)})};
    if (r.won > 0) {
        words.push_back(fFillText(manager.fText("record_time"), {fToUtf16(fRecordTimeText(r.bestTime))}));
        words.push_back(fFillText(manager.fText("record_score"), {fNumber(r.bestScore)}));
        words.push_back(fFillText(manager.fText("record_moves"), {fNumber(r.fewestMoves)}));
    }
    return words;
}

// Only begins the departure: the screen stays current until the mask is dark, and fUpdate then
// calls loadMenus, with `nextScreen` already set here.
void MAHJONG_FREE_PLAY_SCREEN::fLeaveFor(int screen) {
    manager.nextScreen = screen;
    manager.screenFade.fStart(manager.blackMask.get(), true, manager.times.fadeTime);
    leaving = true;
}

void MAHJONG_FREE_PLAY_SCREEN::fStartGame(const pugi::xml_document& level, const std::string& name,
                                          const MAHJONG_FREE_GAME& game) {
    // The own-level screen is built the first time a game needs it and found in its slot
    // afterwards. The casts rely on that slot holding no other type of screen.
    auto* own = static_cast<MAHJONG_OWN_LEVEL_SCREEN*>(manager.fScreen(OWN_LEVEL_SCREEN));
    if (!own) {
        manager.fSetScreen(OWN_LEVEL_SCREEN, std::make_unique<MAHJONG_OWN_LEVEL_SCREEN>(manager));
        own = static_cast<MAHJONG_OWN_LEVEL_SCREEN*>(manager.fScreen(OWN_LEVEL_SCREEN));
    }
    own->fSetFreeGame(level, name, FREE_PLAY_SCREEN, game);
    fLeaveFor(OWN_LEVEL_SCREEN);
}

// `withSeed` is what tells a fresh deal from a numbered one. The seed alone could not, because 0
// is itself a deal number that can be asked for.
void MAHJONG_FREE_PLAY_SCREEN::fPlayChosen(bool withSeed, uint32_t seed) {
    const MAHJONG_FREE_ENTRY* entry = fChosen();
    if (!entry) return;
    if (!entry->document) return fShowLevelRefusal(manager, entry->path, entry->refusal);
    MAHJONG_FREE_GAME game;
    game.recordId = entry->id;
    game.withSeed = withSeed;
    game.seed = seed;
    fLog("free play: " + entry->id + (withSeed ? ", deal " + std::to_string(seed) : ", a new deal"));
    fStartGame(*entry->document, entry->path, game);
}

void MAHJONG_FREE_PLAY_SCREEN::fPlayDaily() {
    // Without a deal for today there is no level to hand over, so the request is dropped. The game
    // is marked with its day and carries no layout id from here.
    if (!daily->available || !daily->level) return;
    MAHJONG_FREE_GAME game;
    game.daily = true;
    game.day = daily->todayNumber;
    game.seed = daily->deal.seed;
    fLog("free play: the daily deal of " + fDateText(daily->today));
    fStartGame(*daily->level, fLevelFileName(daily->deal.pack, daily->deal.level), game);
}

void MAHJONG_FREE_PLAY_SCREEN::fAskDealNumber() {
    manager.playerBox->fAskName(DEAL_NUMBER_QUESTION, manager.fText("deal_number"), fWindowWidth() / 2.0f,
                                fWindowHeight() / 2.0f - 20.0f + SELECT_PLAYER_MSG_BOX::ENTRY_ABOVE);
}

void MAHJONG_FREE_PLAY_SCREEN::fAnswerDealNumber() {
    SELECT_PLAYER_MSG_BOX& box = *manager.playerBox;
    const int answer = box.fUpdateWithEntry();
    if (answer != STORE_MESSAGE_BOX::OK) return;
    uint32_t seed = 0;
    // A number that cannot be read leaves the box open with the allowed range shown, so the player
    // can correct it.
    if (!fParseDealNumber(box.fEnteredText(), seed)) {
        box.errorText = u"0 – 4294967295";  // the numbers a deal can have
        box.errorShown = true;
        return;
    }
    // Hidden before playing: fUpdate attends to this box ahead of the message box, which a layout
    // that cannot be played brings up.
    box.fHide();
    fPlayChosen(true, seed);
}

// Each early return keeps the later input from being handled in that frame. Departure comes first,
// so nothing can be clicked while the screen darkens; then the player box, the message box and the
// fade on entering.
int MAHJONG_FREE_PLAY_SCREEN::fUpdate() {
    if (leaving) {
        if (manager.screenFade.active) return 0;
        leaving = false;
        manager.loadMenus();
        return 0;
    }
    if (manager.playerBox->fVisible()) {
        // The tag tells whether the open box is this screen's question; a box with another tag
        // still blocks the screen but is not answered here.
        if (manager.playerBox->tag == DEAL_NUMBER_QUESTION) fAnswerDealNumber();
        return 0;
    }
    if (manager.messageBox->fVisible()) {
        const int answer = manager.messageBox->fUpdate();
        if (answer == STORE_MESSAGE_BOX::OK) manager.messageBox->fHide();
        return 0;
    }
    if (manager.screenFade.active) return 0;
    const auto released = [](int key) { return gInput && gInput->fReleased(key); };
    // Updates the button as well as testing it, so the conditions before each call matter: an
    // arrow with no page beyond it, or a plate without a deal, is not updated and cannot click.
    const auto clicked = [this](KC_PUSH_BUTTON& button) {
        if (button.fUpdate() != KC_PUSH_BUTTON::CLICKED) return false;
        fPlaySound(manager.sounds, "button_click.ogg");
        return true;
    };
    if (clicked(*backButton) || released(KEY_ESCAPE)) {
        fLeaveFor(TITLE_SCREEN);
        return 0;
    }
    if (daily->fUpdate() == MAHJONG_DAILY_PANEL::PLAY) {
        fPlayDaily();
        return 0;
    }
    for (int row = 0; row < ROWS; ++row)
        if (fOnCard(row) && cards[row]->state != BUTTON_CHECKED && clicked(*cards[row])) fChoose(page * ROWS + row);
    if (released(KEY_UP)) fChoose(chosen - 1);
    if (released(KEY_DOWN)) fChoose(chosen + 1);
    // Turning a page chooses its first card: from page 2 back to page 1 gives index 5. This keeps
    // the chosen card on the page shown.
    if (page > 0 && clicked(*pageBack)) fChoose((page - 1) * ROWS);
    if (page + 1 < fPages() && clicked(*pageForward)) fChoose((page + 1) * ROWS);
    // Read after the choice has been settled, so a plate or Enter in the same frame deals the
    // newly chosen layout.
    const MAHJONG_FREE_ENTRY* entry = fChosen();
    if (!entry) return 0;
    if (clicked(*plates[NEW_DEAL]) || released(KEY_ENTER)) {
        fPlayChosen(false, 0);
    } else if (clicked(*plates[DEAL_NUMBER])) {
        fAskDealNumber();
    } else if (manager.freePlayDeals.count(entry->id) && clicked(*plates[SAME_DEAL])) {
        // The count test has shown that the key exists, so the subscript reads the deal and does
        // not insert one.
        fPlayChosen(true, manager.freePlayDeals[entry->id]);
    }
    return 0;
}

void MAHJONG_FREE_PLAY_SCREEN::fDraw() {
    if (manager.screenBack) manager.screenBack->fDraw();
    veil->fDraw();
    KC_FONT* bold = manager.boldFont.get();
    KC_FONT* regular = manager.regularFont.get();
    const uint32_t golden = fGetConsts()->goldenColor;
    if (bigFont) bigFont->fDrawTextW(LIST_X, TITLE_Y, manager.fText("freeplay").c_str());
    backButton->fDraw();
    for (int row = 0; row < ROWS; ++row) {
        const MAHJONG_FREE_ENTRY* entry = fOnCard(row);
        if (!entry) continue;
        cards[row]->fDraw();
        // Nodes are placed by their centres, while the card's contents are laid out from its top
        // left. For the first card that corner is at 25, 75.
        const float left = LIST_X - CARD_WIDTH / 2.0f, top = cards[row]->node->position.y - CARD_HEIGHT / 2.0f;
        thumbnails[static_cast<size_t>(page * ROWS + row)].fDraw(*tile, left + THUMB_LEFT, top + THUMB_TOP);
        if (!bold || !regular) continue;
        // The records stand against the card's right edge, as wide as their longest line (which
        // differs by language); the name has the room left of them.
        const std::vector<std::u16string> records = fRecordWords(*entry);
        float recordsWidth = 0.0f;
        for (const std::u16string& line : records) recordsWidth = std::max(recordsWidth, regular->fBlockWidthW(line.c_str()));
        // With a longest record line of 150, the records start 494 from the card's left edge and
        // the name gets 494 - 12 - 165 = 317. A card without records gives its name 479.
        const float recordsLeft = CARD_WIDTH - RECORDS_RIGHT - recordsWidth;
        regular->fSetColor(golden);
        for (size_t i = 0; i < records.size(); ++i)
            regular->fDrawBlockW(left + recordsLeft, top + RECORDS_TOP + RECORDS_STEP * static_cast<float>(i),
                                 records[i].c_str());
        const std::vector<std::u16string> words = fCardWords(*entry);
        const float nameWidth = (records.empty() ? CARD_WIDTH - RECORDS_RIGHT : recordsLeft - 12.0f) - NAME_LEFT;
        bold->fSetColor(WHITE);
        bold->fDrawBlockW(left + NAME_LEFT, top + NAME_TOP, fFitted(*bold, words[0], nameWidth).c_str());
        // Starts at 1, as the name is already drawn. The second line therefore stands 44 below the
        // card's top and the third 64.
        for (size_t i = 1; i < words.size(); ++i)
            regular->fDrawBlockW(left + NAME_LEFT, top + NAME_TOP + 14.0f + LINE_STEP * static_cast<float>(i),
                                 words[i].c_str());
    }
    // The bold font is shared through the manager, so the white used for the names is changed back
    // to gold here.
    if (bold) bold->fSetColor(golden);
    if (page > 0) pageBack->fDraw();
    if (page + 1 < fPages()) pageForward->fDraw();
    if (regular) {
        regular->fSetColor(golden);
        const std::u16string label = manager.fText("page") + u" " + fNumber(page + 1) + u"/" + fNumber(fPages());
        fDrawLineCentred(*regular, LIST_X, PAGE_Y, label.c_str());
        for (int p = 0; p < PLATES; ++p) {
            plates[p]->fDraw();
            fDrawLineCentred(*regular, plates[p]->node->position.x, PLATES_Y, manager.fText(PLATE_WORDS[p]).c_str());
        }
        const MAHJONG_FREE_ENTRY* entry = fChosen();
        // Checked with count first, because the subscript would otherwise add a deal 0 for a
        // layout never played and make the Same deal plate available.
        if (entry && manager.freePlayDeals.count(entry->id)) {
            const std::u16string last =
                manager.fText("deal") + u" " + fNumber(manager.freePlayDeals[entry->id]);
            fDrawLineCentred(*regular, LIST_X, LAST_DEAL_Y, last.c_str());
        }
    }
    daily->fDraw(*tile);
}
