/*
 * Runs the store page: a strip of items and slot seats that slides in beside the menu panel and
 * sells through a question box. Things on the strip stand at their resting place plus stripX,
 * which is 0 once the page is in. fEnter builds items and seats and starts the slide, fUpdate
 * moves the strip and then serves either the box or the clicks, and fLeave drops what was built. A
 * purchase goes from fClicks to fAskToBuy, which notes the item in pending, and on to fBuy when
 * the question is answered with OK.
 */
#include "game/screens/store_screen.h"

#include <algorithm>
#include <string>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/key_codes.h"
#include "engine/core/utf.h"
#include "engine/gui/button_face.h"
#include "engine/core/log.h"
#include "engine/gui/hit_shape.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/push_button.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/play/store_catalogue.h"
#include "game/screens/game_manager.h"
#include "game/screens/menu_panel.h"
#include "game/screens/message_box.h"
#include "game/screens/screen_images.h"
#include "game/screens/store_item.h"

using namespace KOR;

namespace {

constexpr int ITEMS = 10;
constexpr float ROW_Y[5] = {124.0f, 240.0f, 356.0f, 472.0f, 588.0f};
constexpr float SEAT_Y = 718.0f, SEAT_STEP = 90.0f;  // the panel's slots under the columns
constexpr float TITLE_X = 647.0f, TITLE_Y = 45.0f;   // the middle of the room beside the panel
constexpr float SYMBOL_SIZE = 40.0f;
constexpr uint32_t PLATE_COLOUR = 0xB8000000;

// The item's type and id by its place in the list.
void fItemKind(int index, int& type, int& id) {
    // Places 0..3 are bonuses 1..4 and places 4..7 are abilities 1..4, so place 5 is ability 2.
    // Places 8 and 9 sell slots, which need no id.
    if (index < 4) {
        type = STORE_BONUS;
        id = index + 1;
    } else if (index < 8) {
        type = STORE_ABILITY;
        id = index - 3;
    } else {
        type = index == 8 ? STORE_BONUS_SLOT : STORE_ABILITY_SLOT;
        id = 0;
    }
}

const pugi::xml_document* fCatalogue() { return gLoader ? gLoader->fLoadXml("store_settings.xml") : nullptr; }

}  // namespace

void MAHJONG_STORE_SCREEN::fItemPlace(int index, float& x, float& y) {
    // Item 6 falls in the second column and third row, at y 356; item 9 in the second column of
    // the last row, at y 588.
    const int column = index < 4 ? 0 : index < 8 ? 1 : index - 8;
    const int row = index < 8 ? index % 4 : 4;
    x = COLUMN_X[column];
    y = ROW_Y[row];
}

void MAHJONG_STORE_SCREEN::fSeatPlace(int type, int slot, float& x, float& y) {
    // Slots count from 1: slot 1 stands on the column's x, slot 3 stands 180 to its right.
    x = COLUMN_X[type == STORE_BONUS ? 0 : 1] + SEAT_STEP * static_cast<float>(slot - 1);
    y = SEAT_Y;
}

MAHJONG_STORE_SCREEN::MAHJONG_STORE_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    fHoldWhileShown(_subscriptions);

    fRegisterStorePacks();
    bigFont = fMakeGameFont(manager.strings, "big_font_fnt", "big_font_png", -3, _subscriptions);
    bonusRing = fCentredSprite("Bonus_Slot1.png", _subscriptions);
    skillRing = fCentredSprite("Skill_Slot1.png", _subscriptions);
    veil = fWindowBackdrop("Dark_back.png", _subscriptions);
    plate = fCentredSprite("black_mask.png", _subscriptions);
    plate->fSetSize(PLATE_WIDTH, PLATE_BOTTOM - PLATE_TOP);
    plate->fSetPivot(0);  // about the middle of the size just given
    plate->fSetColor(PLATE_COLOUR);
    // The page starts parked beyond the right edge, and the first fEnter slides it in from there.
    stripX = static_cast<float>(fWindowWidth()) + PARKED_RIGHT;
}

MAHJONG_STORE_SCREEN::~MAHJONG_STORE_SCREEN() {
    // Items and seats hold subscriptions of their own, outside _subscriptions. The sprites and the
    // font go before the textures in that list are given back.
    items.clear();
    fClearSeats();
    bonusRing.reset();
    skillRing.reset();
    veil.reset();
    plate.reset();
    bigFont.reset();
    fUnsubscribeAll(_subscriptions);
}

void MAHJONG_STORE_SCREEN::fChangeLanguage() {
    // This screen is named as a holder because its own list carries the font's page. The items'
    // texts are not read again here; that happens when fRebuild makes the items.
    if (bigFont) fReloadGameFont(*bigFont, manager.strings, "big_font_fnt", "big_font_png", -3, {this});
}

void MAHJONG_STORE_SCREEN::fRebuild() {
    // The items and seats hold their pictures: they are made when the store is entered and go when
    // it is left, so a profile that changes meanwhile loads nothing.
    if (fPicturesAway()) return;
    items.clear();
    const pugi::xml_document* catalogue = fCatalogue();
    for (int i = 0; i < ITEMS; ++i) {
        int type = 0, id = 0;
        float x = 0.0f, y = 0.0f;
        fItemKind(i, type, id);
        fItemPlace(i, x, y);
        items.push_back(std::make_unique<STORE_ITEM>(type, manager.player, catalogue, KC_HIT_SHAPE::CIRCLE, x + stripX,
                                                     y, std::to_string(id), &manager.strings));
    }
    fBuildSeats();
}

void MAHJONG_STORE_SCREEN::fClearSeats() {
    // The symbol's subscription was taken without a list, so the seat itself has to give it back.
    for (SEAT& seat : seats)
        if (gLoader && seat.symbolTexture) gLoader->fUnscribeImage(seat.symbolTexture);
    seats.clear();
}

void MAHJONG_STORE_SCREEN::fBuildSeats() {
    // All seats are made anew from the player's slots, so a reference into seats does not survive
    // this call.
    fClearSeats();
    const MAHJONG_PLAYER& player = manager.player;
    for (int type : {STORE_BONUS, STORE_ABILITY}) {
        const bool bonus = type == STORE_BONUS;
        const int owned = bonus ? player.bonusSlots : player.abilitySlots;
        for (int slot = 1; slot <= SEATS; ++slot) {
            SEAT seat;
            seat.type = type;
            seat.slot = slot;
            seat.button = std::make_unique<KC_PUSH_BUTTON>(
                fSubscribe(bonus ? "Bonus_01_small.png" : "Skill_01_small.png"), nullptr, KC_HIT_SHAPE::CIRCLE);
            float x = 0.0f, y = 0.0f;
            fSeatPlace(type, slot, x, y);
            seat.button->node->fSetPosition(x + stripX, y);
            // The first slot always holds the shuffle or the shade; unbought slots wait for a purchase.
            if (slot == STORE_FIXED_SLOT)
                seat.button->fSetState(BUTTON_CHECKED);
            else if (slot > owned)
                seat.button->fSetState(BUTTON_INERT);
            // The player's arrays count from 0 and the slots from 1; id 0 marks an empty slot.
            const int id = (bonus ? player.bonusSlot : player.abilitySlot)[slot - 1];
            if (id != 0 && slot <= owned) {
                // fStoreItemLevel gives the level of the next purchase, so the owned one is a step
                // lower: 3 shows the symbol of level 2. The lower bound keeps the result from
                // reaching 0.
                const int level = std::max(1, fStoreItemLevel(player, type, id) - 1);
                seat.symbolTexture = fSubscribe(fStoreLabelPicture(type, id, level).c_str());
                seat.symbol = std::make_unique<KC_SPRITE>(seat.symbolTexture);
                seat.symbol->fSetSize(SYMBOL_SIZE, SYMBOL_SIZE);
                seat.symbol->fSetPivot(0);
            }
            seats.push_back(std::move(seat));
        }
    }
}

void MAHJONG_STORE_SCREEN::fMoveStrip(float dx) {
    // dx is a step, not a place. stripX takes the same step, so the plates and the title, which
    // are drawn from it, keep up with the buttons. Seat symbols need none, because fDraw puts them
    // on their buttons.
    stripX += dx;
    for (auto& item : items) {
        item->button->node->position.x += dx;
        if (item->label) item->label->node->position.x += dx;
    }
    for (SEAT& seat : seats) seat.button->node->position.x += dx;
}

void MAHJONG_STORE_SCREEN::fLeave(int) {
    items.clear();
    fClearSeats();
}

void MAHJONG_STORE_SCREEN::fEnter(int) {
    leaving = false;
    pending = -1;
    fRebuild();
    if (manager.menuPanel) manager.menuPanel->fPressTab(MAHJONG_MENU_PANEL::STORE_TAB);
    // The slide starts from the offset fRebuild has just placed the items at, so nothing jumps.
    slide.fStart(stripX, 0.0f, manager.times.fadeTime);
    // The first visit says what the store is for, once.
    if (manager.player.showShopMsg && manager.messageBox) {
        // Cleared and saved before the notice appears, so leaving the game with it open does not
        // bring it back. In a window 1024 wide the notice is centred on x 647, the same as
        // TITLE_X.
        manager.player.showShopMsg = false;
        manager.player.fSave();
        manager.messageBox->fShowNotice(manager.fText("store_welcome"), fWindowWidth() / 2.0f + 135.0f,
                                        fWindowHeight() / 2.0f);
    }
}

int MAHJONG_STORE_SCREEN::fUpdate() {
    if (manager.menuPanel) manager.menuPanel->fUpdate();
    // The items arrive under the first visit's notice too.
    if (slide.active) fMoveStrip(slide.fUpdate(gFrameDelta));
    STORE_MESSAGE_BOX& box = *manager.messageBox;
    // An open box takes the rest of the frame: neither a page change nor a click on the strip is
    // handled under it.
    if (box.fVisible()) {
        const int answer = box.fUpdate();
        if (answer == STORE_MESSAGE_BOX::OK) {
            // OK closes plain notices as well, so the box's tag must also say that this was the
            // question about buying.
            const bool buying = box.tag == BUY_QUESTION && pending >= 0;
            box.fHide();
            if (buying) fBuy();
        }
        // fBuy may have opened a notice of its own, which is answered in a later frame; pending is
        // dropped once the box stays closed.
        if (answer != 0 && !box.fVisible()) pending = -1;
        return 0;
    }
    if (manager.fTabPageGoes(STORE_SCREEN, leaving, slide, stripX, PARKED_RIGHT)) return 0;
    if (!slide.active) fClicks();
    return 0;
}

void MAHJONG_STORE_SCREEN::fFocusOrder(KC_FOCUS_ORDER& order) {
    // A page that is moving or on its way out offers no buttons to the focus.
    if (slide.active || leaving || manager.nextScreen != STORE_SCREEN) return;
    for (auto& item : items)
        if (item->button->fTakesClicks()) order.fAdd(*item->button);
    for (SEAT& seat : seats) order.fAdd(*seat.button);
    if (manager.menuPanel) manager.menuPanel->fFocusOrder(order);
}

void MAHJONG_STORE_SCREEN::fClicks() {
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (items[static_cast<size_t>(i)]->button->fUpdate() != KC_PUSH_BUTTON::CLICKED) continue;
        fPlaySound(manager.sounds, "button_click.ogg");
        fAskToBuy(i);
        return;
    }
    for (SEAT& seat : seats) {
        if (seat.button->fUpdate() != KC_PUSH_BUTTON::CLICKED) continue;
        fPlaySound(manager.sounds, "button_click.ogg");
        const int next = fNextSlotChoice(manager.player, seat.type, seat.slot);
        if (fAssignStoreSlot(manager.player, seat.type, seat.slot, next)) {
            fLogf("store: slot %d of type %d holds %d", seat.slot, seat.type, next);
            manager.player.fSave();
            fBuildSeats();
        }
        // The loop must end here, because fBuildSeats may have replaced the list it walks.
        return;
    }
}

void MAHJONG_STORE_SCREEN::fAskToBuy(int index) {
    // The money shown must be the money kept before anything is paid.
    if (manager.menuPanel) manager.menuPanel->fFinishAward();
    const STORE_ITEM& item = *items[static_cast<size_t>(index)];
    const float x = fWindowWidth() / 2.0f + 135.0f, y = fWindowHeight() / 2.0f;
    // Money equal to the price is enough: 500 buys an item at 500.
    if (static_cast<float>(manager.player.money) < item.price) {
        manager.messageBox->fShowNotice(manager.fText("notmoney"), x, y);
        return;
    }
    // Set only when the price can be met; fUpdate reads it once the question is answered.
    pending = index;
    const std::u16string price = fToUtf16(std::to_string(static_cast<int>(item.price)));
    manager.messageBox->fShowQuestion(BUY_QUESTION, manager.fText("buyitem") + u"\n" + item.title + u"\n" + price, x,
                                      y);
}

void MAHJONG_STORE_SCREEN::fBuy() {
    const int index = pending;
    // Cleared first, so that each early return below leaves no purchase waiting.
    pending = -1;
    const pugi::xml_document* catalogue = fCatalogue();
    if (index < 0 || !catalogue) return;
    STORE_ITEM& item = *items[static_cast<size_t>(index)];
    const int before = manager.player.money;
    const int result = fBuyStoreItemAndSave(manager.player, *catalogue, item.type, item.id);
    const float x = fWindowWidth() / 2.0f + 135.0f, y = fWindowHeight() / 2.0f;
    if (result == STORE_NO_MONEY) {
        manager.messageBox->fShowNotice(manager.fText("notmoney"), x, y);
        return;
    }
    if (result != STORE_BOUGHT) {
        manager.messageBox->fShowNotice(manager.fText("store_failed"), x, y);
        return;
    }
    fPlaySound(manager.sounds, "money.ogg");
    // The level is read back from the player after the purchase, so the item moves on to its next
    // offer or becomes sold out.
    item.fSetImprovement(fStoreItemLevel(manager.player, item.type, item.id));
    fBuildSeats();
    // The panel counts the money down from what the player had.
    MAHJONG_AWARD_COUNTER& award = manager.award;
    award.counting = true;
    // The targets have to be read before money is put back below. With 1000 before and a price of
    // 300, the target is 700 while money returns to 1000 for the panel to count down from.
    award.moneyTarget = manager.player.money;
    award.xpTarget = static_cast<int>(manager.player.XP);
    award.delayClock = award.stepClock = 0.0f;
    manager.player.money = before;
}

void MAHJONG_STORE_SCREEN::fDraw() {
    if (manager.screenBack) manager.screenBack->fDraw();
    // The wall's paper windows would swallow the light texts: a veil goes over them, and a darker
    // plate under each column.
    veil->fDraw();
    for (float column : COLUMN_X)
        plate->fDrawAt(column + PLATE_LEFT + PLATE_WIDTH / 2.0f + stripX, (PLATE_TOP + PLATE_BOTTOM) / 2.0f);
    if (bigFont) bigFont->fDrawTextW(TITLE_X + stripX, TITLE_Y, manager.fText("store_name").c_str());
    for (const auto& item : items) item->fDraw(manager.boldFont.get(), manager.regularFont.get());
    for (SEAT& seat : seats) {
        const float x = seat.button->node->position.x, y = seat.button->node->position.y;
        (seat.type == STORE_BONUS ? bonusRing : skillRing)->fDrawAt(x, y);
        // Ring, button and symbol share one centre, so the order of drawing decides what covers
        // what.
        seat.button->fDraw();
        if (seat.symbol) seat.symbol->fDrawAt(x, y);
    }
    // Drawn last, so the panel covers any part of the page that meets it.
    if (manager.menuPanel) manager.menuPanel->fDraw();
}
