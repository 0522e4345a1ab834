/*
 * Shows the list of players and lets one be chosen, added or deleted. Rows are read from the
 * player file on entering; a list index becomes a place on the board through first, the index of
 * the top row in view, and fPlace turns boardY, first and selected into positions. Deleting and
 * adding ask through the manager's player box, whose answers arrive in later frames and are told
 * apart by its tag. Confirming writes the choice to the file and slides the board out; the current
 * player is exchanged only when the slide has ended.
 */
#include "game/screens/players_screen.h"

#include <algorithm>
#include <utility>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/gui/gui_linebox.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/push_button.h"
#include "engine/render/texture.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/play/player_profile.h"
#include "game/screens/game_manager.h"
#include "game/screens/player_box.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

constexpr float NAME_MARGIN = 40.0f;  // a name keeps this clear of its plate's ends
constexpr float QUARTER_TURN = 1.5707964f;

// Covers the control codes below the space, 0x7F to 0x9F, the line and paragraph separators, and
// the two values 0xFFFE and 0xFFFF, which are no characters.
bool fControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 || c >= 0xFFFE; }
// The plain, the no-break and the ideographic space.
bool fBlank(char16_t c) { return c == u' ' || c == 0xA0 || c == 0x3000; }

// The name as it fits on its plate: whole when it does, else cut with an ellipsis.
std::u16string fFitted(const KC_FONT& font, const std::u16string& name, float width) {
    if (font.fLineWidthExactW(name.c_str()) <= width) return name;
    // Letters go from the end one at a time, and the ellipsis is measured with each try. If not
    // even one letter fits beside it, the ellipsis alone is returned.
    std::u16string cut = name;
    while (!cut.empty() && font.fLineWidthExactW((cut + u"...").c_str()) > width) cut.pop_back();
    return cut + u"...";
}

}  // namespace

// Control characters go first, so that blanks next to them end up at the edges and are trimmed
// too: tab, space, "Ann Lee", space becomes "Ann Lee". Blanks inside the name stay.
std::u16string fCleanPlayerName(const std::u16string& typed) {
    std::u16string name;
    for (char16_t c : typed)
        if (!fControl(c)) name += c;
    const auto first = std::find_if_not(name.begin(), name.end(), fBlank);
    // For a name of blanks only, first is the end and last the beginning, so the test below fails
    // and the result is empty.
    const auto last = std::find_if_not(name.rbegin(), name.rend(), fBlank).base();
    return first < last ? std::u16string(first, last) : std::u16string();
}

// Gives 1 for a name that can be used, 0 for an empty one and -1 for one already in the file. The
// cleaned name is handed back through name in each case; on a refusal the box is left open with
// its error text.
int fCheckNewPlayerName(MAHJONG_GAME_MANAGER& manager, std::u16string& name) {
    SELECT_PLAYER_MSG_BOX& box = *manager.playerBox;
    name = fCleanPlayerName(box.fEnteredText());
    if (!name.empty() && !fPlayerExists(fPlayerFilePath(), name)) return 1;
    // The box stays, and says why.
    fPlaySound(manager.sounds, "error.ogg");
    box.errorText = manager.fText(name.empty() ? "plnameempty" : "plexists");
    box.errorShown = true;
    // The entry takes the keyboard back, so the player can correct the name at once.
    box.entry->hot = true;
    return name.empty() ? 0 : -1;
}

MAHJONG_PLAYERS_SCREEN::MAHJONG_PLAYERS_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    fHoldWhileShown(_subscriptions);
    fHoldWhileShown(_buttonFaces);

    board = fCentredSprite("ChangePlayerScreenTitle_back.png", _subscriptions);
    selection = fCentredSprite("ChangePlayerScreenTitle_select.png", _subscriptions);
    // These two are kept as plain textures because the rows that use them are made later, in
    // fAddRow.
    _rowPicture = fSubscribe("PackName_button.png", _subscriptions);
    _deletePicture = fSubscribe("DeleteButton_smoll.png", _subscriptions);
    addButton = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("PlusButton_smoll.png", _buttonFaces), nullptr,
                                                 KC_HIT_SHAPE::CIRCLE);
    okButton =
        std::make_unique<KC_PUSH_BUTTON>(fSubscribe("Ok_middle.png", _buttonFaces), nullptr, KC_HIT_SHAPE::CIRCLE);
    // The page arrow turned to point up and down.
    for (auto [button, turn] : {std::pair{&upButton, -QUARTER_TURN}, std::pair{&downButton, QUARTER_TURN}}) {
        *button = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("RightPoint_smoll.png", _buttonFaces), nullptr,
                                                   KC_HIT_SHAPE::CIRCLE);
        (*button)->node->rotation.z = turn;
    }
    // The parked place depends on the board's height, so the board sprite has to exist by now.
    boardY = fParkedY();
}

MAHJONG_PLAYERS_SCREEN::~MAHJONG_PLAYERS_SCREEN() {
    // Rows, buttons and sprites go before the subscriptions whose textures they use. The button
    // faces are not unsubscribed here, since each button gives its own back when it goes.
    rows.clear();
    addButton.reset();
    okButton.reset();
    upButton.reset();
    downButton.reset();
    board.reset();
    selection.reset();
    fUnsubscribeAll(_subscriptions);
}

// The board's centre when it is wholly above the window: a board 400 high is parked at -201, its
// lower edge at -1.
float MAHJONG_PLAYERS_SCREEN::fParkedY() const { return -board->height / 2.0f - 1.0f; }

float MAHJONG_PLAYERS_SCREEN::fRowSpacing() const {
    const float rowHeight = _rowPicture ? static_cast<float>(_rowPicture->size.y) : 0.0f;
    // A plate 60 high gives 1.15 * 60 - 5 = 64 from one row's centre to the next.
    return 1.15f * rowHeight - 5.0f;
}

// A slot counts from the top row in view, not from the start of the list, so callers take first
// off a list index before asking.
float MAHJONG_PLAYERS_SCREEN::fRowY(int slot) const {
    return boardY - BOARD_BELOW_MIDDLE - FIRST_ROW_ABOVE_MIDDLE + static_cast<float>(slot) * fRowSpacing();
}

void MAHJONG_PLAYERS_SCREEN::fScroll(int by) {
    // The add button takes a slot after the last row, hence the + 1. If ROOM were 6, then 8 rows
    // would let first go up to 8 + 1 - 6 = 3; a list that fits gives 0.
    const int last = std::max(0, static_cast<int>(rows.size()) + 1 - ROOM);
    first = std::clamp(first + by, 0, last);
    fPlace();
}

// Scrolls no further than needed to bring slot i into view. The index may equal the number of
// rows, which means the add button: with ROOM 6, first 0 and i 8, the view moves by 8 - 5 = 3.
void MAHJONG_PLAYERS_SCREEN::fShowRow(int i) {
    if (i < first) fScroll(i - first);
    if (i >= first + ROOM) fScroll(i - (first + ROOM - 1));
    fScroll(0);  // a shorter list may have left the view past its end
}

std::u16string MAHJONG_PLAYERS_SCREEN::fSelectedName() const {
    return selected >= 0 && selected < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(selected)].name
                                                                     : std::u16string();
}

void MAHJONG_PLAYERS_SCREEN::fAddRow(const std::u16string& name) {
    MAHJONG_PLAYER_ROW row;
    row.name = name;
    // Each button gives a subscription back when it goes: it takes its own.
    if (gLoader) {
        gLoader->fResubscribeImage(_rowPicture);
        gLoader->fResubscribeImage(_deletePicture);
    }
    row.button = std::make_unique<KC_PUSH_BUTTON>(_rowPicture);
    row.remove = std::make_unique<KC_PUSH_BUTTON>(_deletePicture, nullptr, KC_HIT_SHAPE::CIRCLE);
    fLog("player: " + fToUtf8(name));
    rows.push_back(std::move(row));
    // Placing again also moves the add button down to the slot after the new row.
    fPlace();
}

void MAHJONG_PLAYERS_SCREEN::fReadRows() {
    // The selection is remembered by name, since an index may mean another player once the list is
    // read again. If the name is gone, nothing stays selected.
    const std::u16string keep = fSelectedName();
    rows.clear();
    // Cleared before the rows are added, because fAddRow calls fPlace, which would place the
    // selection by the old index.
    selected = -1;
    for (const std::string& name : fListPlayers(fPlayerFilePath())) fAddRow(fToUtf16(name));
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == keep) selected = static_cast<int>(i);
    fShowRow(std::max(selected, 0));
}

// Derives the positions from boardY, first and selected, so it has to run after a change to one of
// them. Rows out of view are placed as well; fShown keeps them from being drawn or clicked.
void MAHJONG_PLAYERS_SCREEN::fPlace() {
    const float x = fWindowWidth() / 2.0f;
    board->fSetPosition(x, boardY);
    // The arrows stand only beside rows.
    const float rowHalf = rows.empty() ? 0.0f : rows.front().button->shape.width / 2.0f;
    for (size_t i = 0; i < rows.size(); ++i) {
        const float y = fRowY(static_cast<int>(i) - first);
        rows[i].button->node->fSetPosition(x, y);
        rows[i].remove->node->fSetPosition(x + rowHalf + DELETE_RIGHT, y);
    }
    addButton->node->fSetPosition(x, fRowY(static_cast<int>(rows.size()) - first));
    okButton->node->fSetPosition(x, boardY + OK_BELOW);
    upButton->node->fSetPosition(x - rowHalf - DELETE_RIGHT, fRowY(0));
    downButton->node->fSetPosition(x - rowHalf - DELETE_RIGHT, fRowY(ROOM - 1));
    // An arrow at its end of the list shows the disabled look and takes no clicks.
    const bool atEnd = first + ROOM >= static_cast<int>(rows.size()) + 1;
    // The state is set only when it has to change. fPlace runs on each frame of a slide, and
    // setting it each time would wipe an arrow's hover or pressed look.
    for (auto [button, blocked] : {std::pair{upButton.get(), first == 0}, std::pair{downButton.get(), atEnd}})
        if (blocked != (button->state == BUTTON_CHECKED)) button->fSetState(blocked ? BUTTON_CHECKED : BUTTON_IDLE);
    if (selected >= 0) selection->fSetPosition(x, fRowY(selected - first));
}

void MAHJONG_PLAYERS_SCREEN::fEnter(int) {
    fReadRows();
    // fReadRows has kept the earlier choice by name; on entering, the selection is the current
    // player instead.
    selected = -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == manager.player.name) selected = static_cast<int>(i);
    // Starting from the top, fShowRow scrolls only as far as the current player needs.
    first = 0;
    fShowRow(std::max(selected, 0));
    leaving = false;
    deleting = -1;
    // The rows were placed with the old boardY above, so fPlace has to run once more at the end.
    boardY = fParkedY();
    boardSlide.fStart(boardY, fWindowHeight() / 2.0f + BOARD_BELOW_MIDDLE, manager.times.fadeTime);
    backdropFade.fStart(manager.darkBack[0].get(), true, manager.times.fadeTime);
    fPlace();
}

// Away, the rows wait for the screen to be entered, which reads them anyway.
void MAHJONG_PLAYERS_SCREEN::fRebuild() {
    if (!fPicturesAway()) fReadRows();
}

int MAHJONG_PLAYERS_SCREEN::fUpdate() {
    const float delta = gFrameDelta;
    backdropFade.fUpdate(delta);
    // While the board moves, neither the boxes nor the buttons are run. The frame that ends an
    // outward slide also finishes the leaving.
    if (boardSlide.active) {
        boardSlide.fUpdate(delta);
        boardY = boardSlide.value;
        fPlace();
        if (leaving && !boardSlide.active) fFinishLeaving();
        return 0;
    }
    // Reached when leaving is set but no slide is running, so the screen cannot get stuck here.
    if (leaving) {
        fFinishLeaving();
        return 0;
    }
    if (manager.playerBox->fVisible()) {
        fAnswer();
        return 0;
    }
    if (manager.fBoxShown()) return 0;  // the general box belongs to whoever opened it
    fButtons();
    return 0;
}

// Most clicks end the pass, so that one frame starts one action. Selecting a row is the exception:
// the pass goes on, and a confirmation in the same frame already uses the new selection.
void MAHJONG_PLAYERS_SCREEN::fButtons() {
    const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
    SELECT_PLAYER_MSG_BOX& box = *manager.playerBox;
    if (fScrolls()) {
        const bool up = upButton->fUpdate() == KC_PUSH_BUTTON::CLICKED;
        const bool down = downButton->fUpdate() == KC_PUSH_BUTTON::CLICKED;
        const int before = first;
        if (up || down) fScroll(up ? -1 : 1);
        // Only a scroll that moved the list makes a sound and ends the pass. If both arrows report
        // a click, up wins.
        if (first != before) {
            fPlaySound(manager.sounds, "button_click.ogg");
            return;
        }
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows out of view neither answer nor show.
        if (!fShown(static_cast<int>(i))) continue;
        // Asked before the row's own button, so a click on delete returns without selecting the
        // row.
        if (rows[i].remove->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
            fPlaySound(manager.sounds, "button_click.ogg");
            // The answer comes in a later frame, so the row's index is kept until fAnswerDelete
            // takes it.
            deleting = static_cast<int>(i);
            box.fAsk(DELETE_QUESTION, manager.fText("deleteplayer") + u"\n" + rows[i].name + u"?", w / 2.0f, h / 2.0f);
            return;
        }
        if (rows[i].button->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
            fPlaySound(manager.sounds, "button_click.ogg");
            selected = static_cast<int>(i);
            fPlace();
        }
    }
    if (fAddShown() && addButton->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        fPlaySound(manager.sounds, "button_click.ogg");
        // The - 20 is where the entry should stand and ENTRY_ABOVE leads from there to the box
        // centre: in a window 768 high the box is at 384 and the entry at 364.
        box.fAskName(ADD_QUESTION, manager.fText("typenewplname"), w / 2.0f,
                     h / 2.0f - 20.0f + SELECT_PLAYER_MSG_BOX::ENTRY_ABOVE);
        return;
    }
    const bool keys = gInput && (gInput->fReleased(KEY_ENTER) || gInput->fReleased(KEY_ESCAPE));
    // The button is updated before keys is looked at, so it runs even in a frame where a key
    // confirms. Escape confirms just as Enter does.
    if (okButton->fUpdate() == KC_PUSH_BUTTON::CLICKED || keys) fConfirm();
}

void MAHJONG_PLAYERS_SCREEN::fFocusOrder(KC_FOCUS_ORDER& order) {
    if (leaving || boardSlide.active || manager.fBoxShown()) return;
    // The keys going up from the top row in view or on the up arrow, or down from the bottom one or
    // on the down arrow, scroll the list a row first, so that they reach the row that comes in.
    const KC_DIRECTION direction = gInput ? gInput->fDirectionPressed() : DIRECTION_NONE;
    // The index one past the last row stands for the add button, as in fShowRow; an index beyond
    // that, or a negative one, is never focused.
    auto focusedOn = [&](int i) {
        if (i == static_cast<int>(rows.size())) return order.fFocused(addButton.get());
        return i >= 0 && i < static_cast<int>(rows.size()) &&
               (order.fFocused(rows[static_cast<size_t>(i)].button.get()) ||
                order.fFocused(rows[static_cast<size_t>(i)].remove.get()));
    };
    const int before = first;
    // Scrolling comes before the buttons are added below, since only rows in view are added to the
    // order.
    if (direction == DIRECTION_UP && (focusedOn(first) || order.fFocused(upButton.get()))) fScroll(-1);
    if (direction == DIRECTION_DOWN && (focusedOn(first + ROOM - 1) || order.fFocused(downButton.get()))) fScroll(1);
    if (first != before) fPlace();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!fShown(static_cast<int>(i))) continue;
        order.fAdd(*rows[i].button);
        order.fAdd(*rows[i].remove);
    }
    if (fAddShown()) order.fAdd(*addButton);
    if (fScrolls())
        for (KC_PUSH_BUTTON* arrow : {upButton.get(), downButton.get()})
            if (arrow->fTakesClicks()) order.fAdd(*arrow);
    order.fAdd(*okButton);
    if (selected >= 0 && fShown(selected)) order.fPrefer(rows[static_cast<size_t>(selected)].button.get());
}

void MAHJONG_PLAYERS_SCREEN::fAnswer() {
    SELECT_PLAYER_MSG_BOX& box = *manager.playerBox;
    const int answer = box.fUpdateWithEntry();
    // 0 means the box has no answer yet.
    if (answer == 0) return;
    if (box.tag == DELETE_QUESTION)
        fAnswerDelete(answer);
    else if (box.tag == ADD_QUESTION)
        fAnswerName(answer);
}

void MAHJONG_PLAYERS_SCREEN::fAnswerDelete(int answer) {
    SELECT_PLAYER_MSG_BOX& box = *manager.playerBox;
    const int row = deleting;
    // Cleared before the early returns, so no way out leaves a row marked for deletion.
    deleting = -1;
    if (answer != STORE_MESSAGE_BOX::OK) return;  // cancel has closed the box
    // The file is changed first and the row goes only if that worked, so the list does not drop a
    // player who is still stored.
    if (row < 0 || row >= static_cast<int>(rows.size()) ||
        fDeletePlayer(fPlayerFilePath(), rows[static_cast<size_t>(row)].name) < 0) {
        box.fHide();  // the file could not be read or written: nothing changes
        return;
    }
    rows.erase(rows.begin() + row);
    // Deleting the selected row selects the first one left, or none. A row deleted above the
    // selection moves it down by one: with 3 selected, deleting row 1 leaves 2 selected, the same
    // player.
    if (selected == row)
        selected = rows.empty() ? -1 : 0;
    else if (selected > row)
        --selected;
    // Brings first back within the shorter list and places the rows again.
    fScroll(0);
    if (rows.empty()) {
        // Nobody left: a name is asked at once.
        const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
        // The box is used again for the new question, so the return must skip the fHide below.
        box.fAskName(ADD_QUESTION, manager.fText("typenewplname"), w / 2.0f,
                     h / 2.0f - 20.0f + SELECT_PLAYER_MSG_BOX::ENTRY_ABOVE);
        return;
    }
    box.fHide();
}

void MAHJONG_PLAYERS_SCREEN::fAnswerName(int answer) {
    SELECT_PLAYER_MSG_BOX& box = *manager.playerBox;
    if (answer != STORE_MESSAGE_BOX::OK) {
        box.entry->text.clear();
        box.entry->caret = 0;
        return;
    }
    std::u16string name;
    // On a refused name the box stays open with its error, and the text is left for correcting.
    if (fCheckNewPlayerName(manager, name) != 1) return;
    // The new player is written to the file; the current player stays current (and last) until the
    // list is confirmed with a selection.
    const std::string path = fPlayerFilePath();
    // A separate profile is filled and saved, so that manager.player is not touched.
    MAHJONG_PLAYER added;
    added.fReset(name);
    // If the save fails, no row is added and the box stays as it is.
    if (!added.fSave(path)) return;
    if (!manager.player.name.empty()) fSetLastPlayer(path, manager.player.name);
    box.fHide();
    box.entry->text.clear();
    box.entry->caret = 0;
    fAddRow(name);
    // With nobody selected, the new player becomes the selection; otherwise the choice stays as it
    // was.
    if (selected < 0) selected = static_cast<int>(rows.size()) - 1;
    // The new row in view, and the add button after it.
    fShowRow(static_cast<int>(rows.size()));
}

// Only stores the choice and starts the way out. The rows must live until the slide ends, since
// they are still drawn and fFinishLeaving reads the selected name from them.
void MAHJONG_PLAYERS_SCREEN::fConfirm() {
    fPlaySound(manager.sounds, "button_click.ogg");
    if (fSetLastPlayer(fPlayerFilePath(), fSelectedName()) == 1) fLog("SAVE ACCESS");
    boardSlide.fStart(boardY, fParkedY(), manager.times.fadeTime);
    backdropFade.fStart(manager.darkBack[0].get(), false, manager.times.fadeTime);
    leaving = true;
}

void MAHJONG_PLAYERS_SCREEN::fFinishLeaving() {
    leaving = false;
    // Copied before the rows are cleared, because fSelectedName reads it from them.
    const std::u16string name = fSelectedName();
    // The title alone is shown again: the list gives its pictures back, its rows with them.
    rows.clear();
    selected = -1;
    manager.fShowPicturesOf(TITLE_SCREEN);
    // Confirming the same player skips the reload. For another one the profile is replaced first,
    // so that the menus and options that follow find the new player in place.
    if (name != manager.player.name) {
        manager.player = MAHJONG_PLAYER(fPlayerFilePath(), name);
        manager.fRebuildMenus();
        manager.fApplyPlayerOptions();
    }
    manager.currentScreen = TITLE_SCREEN;
    // Comes last, when the cleared rows have given back their pictures.
    if (gLoader) gLoader->fReleaseUnused();
}

// Draws from back to front: the darkened backdrop, the board, the title, the rows and then the
// buttons. The title and the names need the font and are left out without it.
void MAHJONG_PLAYERS_SCREEN::fDraw() {
    if (fAlpha(*manager.darkBack[0]) > 0) manager.darkBack[0]->fDraw();
    board->fDraw();
    KC_FONT* font = manager.boldFont.get();
    const float x = fWindowWidth() / 2.0f;
    if (font) {
        font->fSetColor(fGetConsts()->goldenColor);
        font->fDrawTextW(x, boardY - TITLE_ABOVE, manager.fText("changeplscr").c_str());
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!fShown(static_cast<int>(i))) continue;
        MAHJONG_PLAYER_ROW& row = rows[i];
        row.button->fDraw();
        // Over the plate but under the name, which is drawn next and stays readable.
        if (static_cast<int>(i) == selected) selection->fDraw();
        if (font) {
            // The margin is taken off both ends: a plate 360 wide leaves 360 - 2 * 40 = 280 for
            // the name. Only the drawn text is cut; row.name stays whole for the file.
            const std::u16string shown = fFitted(*font, row.name, row.button->shape.width - 2.0f * NAME_MARGIN);
            fDrawLineCentred(*font, row.button->node->position.x, row.button->node->position.y, shown.c_str());
        }
        row.remove->fDraw();
    }
    if (fAddShown()) addButton->fDraw();
    if (fScrolls()) {
        upButton->fDraw();
        downButton->fDraw();
    }
    okButton->fDraw();
}
