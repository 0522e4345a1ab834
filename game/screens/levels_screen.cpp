/*
 * Lays twenty level buttons out on two pages that hang from one x, so entering, turning a page and
 * leaving are the same slide with different targets. fEnter loads the pack and starts the slide
 * in; fUpdate then moves it and takes one of three paths: opening waits for the black mask,
 * leaving waits for the slide, and otherwise clicks are read. Both waits end in the manager's
 * loadMenus, which goes to the nextScreen set when the wait began. Drawing and button placement
 * use the same fLevelX and fLevelY, so pictures and clickable areas stay together.
 */
#include "game/screens/levels_screen.h"

#include <string>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/push_button.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/career.h"
#include "game/play/consts.h"
#include "game/play/rooms.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_play.h"
#include "game/screens/menu_panel.h"
#include "game/screens/message_box.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

// The button state of a closed level. fEnter sets it, and fFocusOrder and fClicks read it back
// from the button instead of asking the career again.
constexpr int LOCKED = 4;
// The number sits in the middle of the plate along the button's foot (the font lifts a line by a
// quarter of its height); the stars stand just right of the button.
constexpr float THUMB_ABOVE = 11.0f, NUMBER_BELOW = 60.0f;
// The three stars stand in a column, STAR_STEP apart, with the second level with the button's
// centre.
constexpr float STARS_RIGHT = 84.0f, STAR_STEP = 42.0f;
constexpr float PAGE_TEXT_RIGHT = 65.0f, PAGE_TEXT_UP = 37.0f, PAGE_BUTTON_RIGHT = 200.0f;

}  // namespace

MAHJONG_LEVELS_SCREEN::MAHJONG_LEVELS_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    fHoldWhileShown(_subscriptions);
    fHoldWhileShown(_packPictures);
    fHoldWhileShown(_buttonFaces);

    for (auto& b : buttons)
        b = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("Levels_button.png", _buttonFaces), nullptr,
                                             KC_HIT_SHAPE::RECTANGLE);
    const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
    nextPage =
        std::make_unique<KC_PUSH_BUTTON>(fSubscribe("Levels_next.png", _buttonFaces), nullptr, KC_HIT_SHAPE::CIRCLE);
    previousPage =
        std::make_unique<KC_PUSH_BUTTON>(fSubscribe("Levels_back.png", _buttonFaces), nullptr, KC_HIT_SHAPE::CIRCLE);
    // Both arrows share one spot: page decides which of them is drawn, polled and offered to the
    // keys, so they never compete for a click.
    for (KC_PUSH_BUTTON* b : {nextPage.get(), previousPage.get()})
        b->node->fSetPosition(w / 2.0f + PAGE_BUTTON_RIGHT, h - PAGE_TEXT_UP);
    star = fFrameSprite("star_active_passive.png", 2, 1, _subscriptions);
    marker = fCentredSprite("Levels_marker.png", _subscriptions);
    flash = fCentredSprite("flash.png", _subscriptions);
}

// The sprites and buttons go before the texture lists are unsubscribed, so no sprite outlives the
// hold on its picture.
MAHJONG_LEVELS_SCREEN::~MAHJONG_LEVELS_SCREEN() {
    for (auto& b : buttons) b.reset();
    for (auto& t : thumbnails) t.reset();
    nextPage.reset();
    previousPage.reset();
    room.reset();
    star.reset();
    marker.reset();
    flash.reset();
    fUnsubscribeAll(_packPictures);
    fUnsubscribeAll(_subscriptions);
}

float MAHJONG_LEVELS_SCREEN::fPageX(int p) const {
    // Page 2 stands where page 1 stood, inside the room's frame like it.
    return p == 2 ? FIRST_X - PAGE_STEP : FIRST_X;
}

float MAHJONG_LEVELS_SCREEN::fLevelX(int level) const {
    // Nine levels fill a three by three grid and the tenth stands alone under the middle column.
    // Level 15 has i = 4 on the second page, so column 1 and row 1: with x at -580 it is centred
    // at -580 + 960 + 210 = 590, and its y is 130 + 150 = 280.
    const int i = (level - 1) % 10, page = (level - 1) / 10;
    const int column = i < 9 ? i % 3 : 1;
    return x + static_cast<float>(page) * PAGE_STEP + static_cast<float>(column) * COLUMN_STEP;
}

float MAHJONG_LEVELS_SCREEN::fLevelY(int level) const {
    const int i = (level - 1) % 10;
    return FIRST_Y + static_cast<float>(i < 9 ? i / 3 : 3) * ROW_STEP;
}

void MAHJONG_LEVELS_SCREEN::fLoadPack(int newPack) {
    // Coming back to the same pack keeps its pictures. The room is tested too, because pack alone
    // does not prove that anything was loaded.
    if (newPack == pack && room) return;
    for (auto& t : thumbnails) t.reset();
    room.reset();
    // The previous pack's pictures go back before the new ones come.
    for (size_t i = 0; i < _packPictures.size(); ++i) fLog("unscribe image");
    fUnsubscribeAll(_packPictures);
    pack = newPack;
    room = fCentredSprite(fRoomPicture(pack), _packPictures);
    room->fSetPosition(fWindowWidth() / 2.0f, fWindowHeight() / 2.0f);
    for (int level = 1; level <= LEVELS; ++level) {
        const std::string name = "bgnd/Levels/" + std::to_string(pack) + "/" + std::to_string(level) + ".png";
        thumbnails[level - 1] = fCentredSprite(name.c_str(), _packPictures);
    }
}

void MAHJONG_LEVELS_SCREEN::fPlaceButtons() {
    for (int level = 1; level <= LEVELS; ++level)
        buttons[level - 1]->node->fSetPosition(fLevelX(level), fLevelY(level));
}

void MAHJONG_LEVELS_SCREEN::fEnter(int from) {
    leaving = opening = false;
    // This comes first because the lines below use pack, which fLoadPack brings up to date.
    fLoadPack(manager.currentPack);
    const MAHJONG_PLAYER& player = manager.player;
    for (int level = 1; level <= LEVELS; ++level)
        buttons[level - 1]->fSetState(fLevelEnabled(player, pack, level) ? 0 : LOCKED);
    page = fLevelsStartPage(player, pack);
    // The level a level just finished has opened flashes once.
    flashLevel = 0;
    std::vector<MAHJONG_LEVEL_REF>& newly = manager.career.newlyCompleted;
    // Entries of this pack are used up here, which is why the flash does not repeat on the next
    // visit; those of other packs wait until their pack is entered. An entry for level 7 flashes
    // level 8, level 20 has no successor here, and with several entries the last one wins.
    for (auto it = newly.begin(); it != newly.end();) {
        if (it->pack != pack) {
            ++it;
            continue;
        }
        if (it->level < LEVELS) flashLevel = it->level + 1;
        it = newly.erase(it);
    }
    if (flashLevel) unblock.fStart(manager.effects.levelButtonUnblock);
    // The buttons come in from the right.
    x = PARKED_X;
    slide.fStart(x, fPageX(page), manager.times.fadeTime);
    fPlaceButtons();
}

void MAHJONG_LEVELS_SCREEN::fTurnPage(int newPage) {
    fPlaySound(manager.sounds, "button_click.ogg");
    page = newPage;
    const float speed =
        manager.effects.levelsBrowseSpeed > 0.0f ? manager.effects.levelsBrowseSpeed : manager.times.fadeTime;
    // The slide starts from the present x, not from the old page's resting place, so the buttons
    // do not jump.
    slide.fStart(x, fPageX(page), speed);
}

int MAHJONG_LEVELS_SCREEN::fUpdate() {
    // The menu panel's half first: its tabs set the next screen, which this screen then makes way for.
    if (manager.menuPanel) manager.menuPanel->fUpdate();
    STORE_MESSAGE_BOX& box = *manager.messageBox;
    // A visible box takes the whole frame: the slide, the flash and the clicks below stand still
    // until it is hidden.
    if (box.fVisible()) {
        if (box.fUpdate() == STORE_MESSAGE_BOX::OK) box.fHide();
        return 0;
    }
    unblock.fUpdate(gFrameDelta);
    if (slide.active) {
        // The slide returns the distance moved in this frame, so it is added to x; the button
        // nodes must follow, or clicks would land at the old places.
        x += slide.fUpdate(gFrameDelta);
        fPlaceButtons();
    }
    // This must be tested before the nextScreen check below: fClicks has already changed
    // nextScreen, and that check would take it for a menu choice and slide the buttons out. The
    // change waits until the mask has both finished fading and become fully opaque.
    if (opening) {
        if (manager.screenFade.active || fAlpha(*manager.blackMask) < 255) return 0;
        opening = false;
        manager.loadMenus();
        return 0;
    }
    if (leaving) {
        // Nothing happens until the slide has ended; then the manager clears the flag and changes
        // the screen, unless the menu panel is itself on its way out and will do so.
        manager.fFinishLeaving(leaving, !slide.active);
        return 0;
    }
    if (manager.nextScreen != LEVELS_SCREEN || (gInput && gInput->fReleased(KEY_ESCAPE))) {
        // Back to the packs (Escape), or the menu panel chose another screen: the buttons make way.
        if (manager.nextScreen == LEVELS_SCREEN) manager.nextScreen = PACKS_SCREEN;
        leaving = true;
        slide.fStart(x, PARKED_X, manager.times.fadeTime);
        return 0;
    }
    // Clicks are not read while the buttons move, so a page turn has to finish before a level can
    // be chosen.
    if (!slide.active) fClicks();
    return 0;
}

void MAHJONG_LEVELS_SCREEN::fFocusOrder(KC_FOCUS_ORDER& order) {
    if (leaving || opening || slide.active || manager.nextScreen != LEVELS_SCREEN) return;
    const int first = page == 1 ? 1 : 11;
    const MAHJONG_PLAYER& player = manager.player;
    const KC_PUSH_BUTTON *newest = nullptr, *last = nullptr;
    for (int level = first; level < first + 10; ++level) {
        KC_PUSH_BUTTON& button = *buttons[level - 1];
        if (button.state == LOCKED) continue;
        order.fAdd(button);
        // Levels run upwards, so this ends as the highest open level of the page.
        newest = &button;
        if (player.lastPack == pack && player.lastLevel == level) last = &button;
    }
    order.fAdd(page == 1 ? *nextPage : *previousPage);
    order.fPrefer(last ? last : newest);
    if (manager.menuPanel) manager.menuPanel->fFocusOrder(order);
}

void MAHJONG_LEVELS_SCREEN::fClicks() {
    KC_PUSH_BUTTON& pageButton = page == 1 ? *nextPage : *previousPage;
    if (pageButton.fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        fTurnPage(page == 1 ? 2 : 1);
        // One click is handled per frame. After a page turn the loop below would also be looking
        // at the new page's buttons in mid-slide.
        return;
    }
    const int first = page == 1 ? 1 : 11;
    for (int level = first; level < first + 10; ++level) {
        KC_PUSH_BUTTON& button = *buttons[level - 1];
        if (button.state == LOCKED || button.fUpdate() != KC_PUSH_BUTTON::CLICKED) continue;
        fPlaySound(manager.sounds, "button_level_click.ogg");
        manager.currentLevel = level;
        manager.fOpenBoard();
        // The target is set now, but the screen changes only when fUpdate sees the mask closed.
        manager.nextScreen = manager.fRoute(LEVEL_START_SCREEN);
        manager.screenFade.fStart(manager.blackMask.get(), true, manager.times.fadeTime);
        opening = true;
        return;
    }
}

void MAHJONG_LEVELS_SCREEN::fDraw() {
    if (room) room->fDraw();
    const MAHJONG_PLAYER& player = manager.player;
    const float w = static_cast<float>(fWindowWidth());
    KC_FONT* font = manager.boldFont.get();
    if (font) font->fSetColor(fGetConsts()->goldenColor);
    for (int level = 1; level <= LEVELS; ++level) {
        const float cx = fLevelX(level), cy = fLevelY(level);
        // Levels well outside the window are skipped; the 200-pixel margin keeps those crossing an
        // edge visible during a slide.
        if (cx < -200.0f || cx > w + 200.0f) continue;
        if (player.lastPack == pack && player.lastLevel == level) marker->fDrawAt(cx, cy);
        if (thumbnails[level - 1]) thumbnails[level - 1]->fDrawAt(cx, cy - THUMB_ABOVE);
        buttons[level - 1]->fDraw();
        const int result = player.levels[pack - 1][level - 1];
        for (int k = 1; k <= 3; ++k) {
            // The stored result is the number of stars earned: with 2, the first two from the top
            // use frame 0 and the third uses frame 1.
            star->fSetFrame(2, 1, result >= k ? 0 : 1);
            star->fDrawAt(cx + STARS_RIGHT, cy + static_cast<float>(k - 2) * STAR_STEP);
        }
        if (font) font->fPrint(cx, cy + NUMBER_BELOW, "%i", level);
        if (level == flashLevel && unblock.active) {
            fSetAlpha(*flash, unblock.fAlpha());
            flash->fDrawAt(cx, cy, 0.0f, unblock.fScale());
        }
    }
    (page == 1 ? nextPage : previousPage)->fDraw();
    if (font) {
        std::u16string text = manager.fText("page");
        const std::string number = " " + std::to_string(page) + "/2";
        // The number is plain ASCII, so its chars can be widened one by one to UTF-16.
        text.append(number.begin(), number.end());
        font->fDrawTextW(w / 2.0f + PAGE_TEXT_RIGHT, static_cast<float>(fWindowHeight()) - PAGE_TEXT_UP, text.c_str());
    }
    // The menu panel is drawn over the levels here.
    if (manager.menuPanel) manager.menuPanel->fDraw();
}
