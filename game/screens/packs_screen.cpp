/*
 * Shows the packs in two columns that slide in from the side, and leads from a chosen pack to its
 * levels. Nearly everything hangs on x: the slide moves it, and the buttons, pictures and locks
 * are placed from it. Each update runs the menu panel, then the message box, the slide, the
 * leaving and at last the animations and clicks, and an earlier stage can end the update. A locked
 * pack is one whose button is BUTTON_INERT; fRefreshPacks sets that from the player's profile, and
 * the drawing reads it back.
 */
#include "game/screens/packs_screen.h"

#include <string>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/utf.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/push_button.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/career.h"
#include "game/play/consts.h"
#include "game/screens/game_manager.h"
#include "game/screens/menu_panel.h"
#include "game/screens/message_box.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

// Distances from a pack's centre: fDraw subtracts the ABOVE ones and adds the BELOW ones.
constexpr float PICTURE_ABOVE = 17.0f;
constexpr float PLATE_BELOW = 65.0f, PLATE_W = 260.0f, PLATE_H = 36.0f;
constexpr float STARS_ABOVE = 88.0f, STAR_STEP = 45.0f;
constexpr float LOCK_ABOVE = 30.0f, RANK_BELOW = 24.0f;  // the lock on the window, the rank it asks for under it

}  // namespace

// Both lists are handed to fHoldWhileShown before they are filled. The button faces have a list of
// their own, since the destructor unsubscribes only the sprites' pictures. One plate, star, lock,
// glow and pair of flashes serve all the packs; only the button and the picture are made per pack.
MAHJONG_PACKS_SCREEN::MAHJONG_PACKS_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    fHoldWhileShown(_subscriptions);
    fHoldWhileShown(_buttonFaces);

    namePlate = std::make_unique<KC_SPRITE>(fSubscribe("PackName_button.png", _subscriptions));
    namePlate->fSetFrame(5, 1, 0);
    namePlate->fSetSize(PLATE_W, PLATE_H);
    namePlate->fSetPivot(0);
    star = fFrameSprite("star_active_passive.png", 2, 1, _subscriptions);
    lock = fCentredSprite("Lock.png", _subscriptions);
    lockFlash = fCentredSprite("Lock_flash.png", _subscriptions);
    packFlash = fCentredSprite("pcbtn_flash.png", _subscriptions);
    glow = fCentredSprite("Pack_button_glow.png", _subscriptions);
    for (int p = 1; p <= PACKS; ++p) {
        MAHJONG_PACK_VIEW& view = packs[p - 1];
        view.button = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("Pack_button.png", _buttonFaces), nullptr,
                                                       KC_HIT_SHAPE::RECTANGLE);
        view.picture = fCentredSprite((std::to_string(p) + "_back.png").c_str(), _subscriptions);
    }
    // Has to come last: the refresh sets the state and position of buttons that must exist by
    // then.
    fRebuild();
}

// The sprites go before their pictures are unsubscribed, so that none is left holding a picture
// already given back.
MAHJONG_PACKS_SCREEN::~MAHJONG_PACKS_SCREEN() {
    for (MAHJONG_PACK_VIEW& view : packs) {
        view.button.reset();
        view.picture.reset();
    }
    namePlate.reset();
    star.reset();
    lock.reset();
    lockFlash.reset();
    packFlash.reset();
    glow.reset();
    fUnsubscribeAll(_subscriptions);
}

// Packs count from 1, left to right and then down: pack 4 has 3 % 2 = 1 and 3 / 2 = 1, so it
// stands in the second column of the second row. The row relies on integer division.
float MAHJONG_PACKS_SCREEN::fPackX(int pack) const { return x + static_cast<float>((pack - 1) % 2) * COLUMN_STEP; }
float MAHJONG_PACKS_SCREEN::fPackY(int pack) const { return FIRST_Y + static_cast<float>((pack - 1) / 2) * ROW_STEP; }

// The ranks are refreshed first because the packs' open or locked state is read straight
// afterwards.
void MAHJONG_PACKS_SCREEN::fRebuild() {
    manager.fRefreshRanks(false);
    fRefreshPacks();
}

// Copies career data and the player's progress into the views and puts the buttons where x now is.
// It runs every animated frame, so it must be cheap to repeat and must not disturb a button in
// use. A pack the career has no entry for gets empty texts and zeros.
void MAHJONG_PACKS_SCREEN::fRefreshPacks() {
    const MAHJONG_CAREER& career = manager.career;
    for (int p = 1; p <= PACKS; ++p) {
        MAHJONG_PACK_VIEW& view = packs[p - 1];
        const MAHJONG_PACK_ENTRY* entry = career.fPack(p);
        view.name = entry ? manager.fText(entry->name) : std::u16string();
        view.rank = entry ? manager.fText(entry->rank) : std::u16string();
        view.requiredXP = entry ? entry->requiredXP : 0;
        view.price = entry ? entry->price : 0;
        view.average = fPackAverage(manager.player, p);
        const bool open = fPackEnabled(manager.player, p);
        // Only an inert button is set to idle; resetting an open one here would wipe its hover or
        // press state on each frame.
        if (!open)
            view.button->fSetState(BUTTON_INERT);
        else if (view.button->state == BUTTON_INERT)
            view.button->fSetState(BUTTON_IDLE);
        view.button->node->fSetPosition(fPackX(p), fPackY(p));
    }
}

// The refresh comes before the loop so that the loop sees which packs are locked now. Open buttons
// return to idle, dropping any state left from the click that led away. The slide starts from the
// current x, wherever the last one ended.
void MAHJONG_PACKS_SCREEN::fEnter(int from) {
    leaving = false;
    fRefreshPacks();
    for (MAHJONG_PACK_VIEW& view : packs)
        if (view.button->state != BUTTON_INERT) view.button->fSetState(BUTTON_IDLE);
    slide.fStart(x, SHOWN_X, manager.times.fadeTime);
}

void MAHJONG_PACKS_SCREEN::fSlideOut() {
    leaving = true;
    slide.fStart(x, PARKED_X, manager.times.fadeTime);
}

int MAHJONG_PACKS_SCREEN::fUpdate() {
    // The menu panel's half first: its tabs set the next screen, which this screen then makes way for.
    if (manager.menuPanel) manager.menuPanel->fUpdate();
    STORE_MESSAGE_BOX& box = *manager.messageBox;
    // An open box stops all that follows, the slide and the animations too; they go on from the
    // same point once it is hidden.
    if (box.fVisible()) {
        if (box.fUpdate() == STORE_MESSAGE_BOX::OK) box.fHide();
        return 0;
    }
    if (slide.active) {
        // The slide returns this frame's step, not a position, so it is added. The refresh then
        // takes the buttons, and with them their hit shapes, along.
        x += slide.fUpdate(gFrameDelta);
        fRefreshPacks();
    }
    if (leaving) {
        // Leaving is finished only when the slide has ended and x has reached the parked place.
        manager.fFinishLeaving(leaving, !slide.active && x >= PARKED_X);
        return 0;
    }
    // Another part of the flow (the menu panel's tabs) chose the next screen: the packs make way.
    if (manager.nextScreen != PACKS_SCREEN) {
        fSlideOut();
        return 0;
    }
    fAnimate();
    // Clicks wait until the packs rest, while the animations already run during the slide in.
    if (!slide.active) fClicks();
    return 0;
}

void MAHJONG_PACKS_SCREEN::fAnimate() {
    const float d = gFrameDelta;
    // Ranks, award steps and debug keys change what the packs show between entries.
    fRefreshPacks();
    glowClock += d;
    MAHJONG_CAREER& career = manager.career;
    // The career's unlockedPack is a one-time message: it is range-checked before it serves as an
    // index, then set to 0 so the lock breaks once.
    if (career.unlockedPack >= 1 && career.unlockedPack <= PACKS) {
        MAHJONG_PACK_VIEW& view = packs[career.unlockedPack - 1];
        view.unlocking = true;
        view.lockFlash.fStart(manager.effects.packLockFlash);
        career.unlockedPack = 0;
    }
    for (MAHJONG_PACK_VIEW& view : packs) {
        if (view.unlocking) {
            fPlaySound(manager.sounds, "pack_lock_broken.ogg");
            // The two flashes follow each other: when the lock's ends, the button's starts, and it
            // takes its first step on the next frame.
            if (view.lockFlash.fUpdate(d)) {
                view.unlocking = false;
                view.flashing = true;
                view.openFlash.fStart(manager.effects.packButtonFlash);
            }
        } else if (view.flashing && view.openFlash.fUpdate(d)) {
            view.flashing = false;
        }
    }
}

// Offers nothing while fClicks would not run because of a slide or a change of screen. Locked
// packs are added as well, since activating one tells what it still needs.
void MAHJONG_PACKS_SCREEN::fFocusOrder(KC_FOCUS_ORDER& order) {
    if (leaving || slide.active || manager.nextScreen != PACKS_SCREEN) return;
    for (MAHJONG_PACK_VIEW& view : packs) order.fAdd(*view.button);
    const int last = manager.player.lastPack;
    if (last >= 1 && last <= PACKS && fPackEnabled(manager.player, last)) order.fPrefer(packs[last - 1].button.get());
    if (manager.menuPanel) manager.menuPanel->fFocusOrder(order);
}

// Builds the notice from up to two parts, the rank and the previous pack. When the rank is already
// named, the second part takes the "too" wording and starts on a new line.
void MAHJONG_PACKS_SCREEN::fTellWhatIsMissing(int pack) {
    const MAHJONG_PACK_LOCK lock = fPackLock(manager.career, manager.player, pack);
    std::u16string text;
    if (!lock.rank.empty()) text = manager.fText("rank2low") + u"\n" + manager.fText(lock.rank);
    if (!lock.previous.empty())
        text += (text.empty() ? manager.fText("lastlevelpack") : u"\n" + manager.fText("lastlevelpack_too")) + u"\n" +
                manager.fText(lock.previous);
    // Nothing missing: the pack was only waiting for a refresh, which opens it now.
    if (text.empty()) {
        manager.fRefreshRanks(true);
        return;
    }
    manager.messageBox->fShowNotice(text, fWindowWidth() / 2.0f, fWindowHeight() / 2.0f);
}

void MAHJONG_PACKS_SCREEN::fClicks() {
    const int mouseX = gInput ? gInput->mouse.x : 0, mouseY = gInput ? gInput->mouse.y : 0;
    for (int p = 1; p <= PACKS; ++p) {
        MAHJONG_PACK_VIEW& view = packs[p - 1];
        // A pack whose lock is breaking or whose button is flashing already counts as open, so it
        // can be entered without waiting for the effect.
        const bool open = fPackEnabled(manager.player, p) || view.unlocking || view.flashing;
        if (!open) {
            // The update of a locked pack's button is not run here, so the mouse release is tested
            // against its shape directly.
            const bool clicked =
                gInput && gInput->fReleased(KEY_LEFT_BUTTON) && view.button->shape.fHit(mouseX, mouseY);
            if (clicked || manager.focus.fActivated(view.button.get())) {
                fPlaySound(manager.sounds, "button_click.ogg");
                fTellWhatIsMissing(p);
                return;
            }
            continue;
        }
        if (view.button->fUpdate() != KC_PUSH_BUTTON::CLICKED) continue;
        fPlaySound(manager.sounds, "button_pack_click.ogg");
        // The pack is set before the route to the levels is asked for. Once fSlideOut has set
        // leaving, later updates stop at the leaving step, so a second click cannot choose another
        // pack.
        manager.currentPack = p;
        manager.screenFade.fStart(manager.blackMask.get(), true, manager.times.fadeTime);
        manager.nextScreen = manager.fRoute(LEVELS_SCREEN);
        fSlideOut();
        return;
    }
}

void MAHJONG_PACKS_SCREEN::fDraw() {
    if (manager.screenBack) manager.screenBack->fDraw();
    const float glowTime = fGetConsts()->packLevelHighlight;
    for (int p = 1; p <= PACKS; ++p) {
        MAHJONG_PACK_VIEW& view = packs[p - 1];
        const float cx = fPackX(p), cy = fPackY(p);
        // The test for a positive time also guards the division below.
        if (p == manager.player.lastPack && glowTime > 0.0f) {
            // Fades in and out by turns.
            const float phase = glowClock / glowTime;
            // Folds the phase into 0 to 2, rising up to 1 and falling after it. With a glow time
            // of 2 s and the clock at 7 s, the phase is 3.5 and the share 1.5, which gives 0.5 and
            // an alpha of 127.
            const float share = phase - 2.0f * static_cast<float>(static_cast<int>(phase / 2.0f));
            fSetAlpha(*glow, static_cast<int>(255.0f * (share < 1.0f ? share : 2.0f - share)));
            glow->fDrawAt(cx, cy);
        }
        view.picture->fDrawAt(cx, cy - PICTURE_ABOVE);
        view.button->fDraw();
        namePlate->fDrawAt(cx, cy + PLATE_BELOW);
        for (int k = 1; k <= 3; ++k) {
            // An average of 2 draws the first two stars with frame 0 and the third with frame 1.
            star->fSetFrame(2, 1, k <= view.average ? 0 : 1);
            star->fDrawAt(cx + static_cast<float>(k - 2) * STAR_STEP, cy - STARS_ABOVE);
        }
        const bool locked = view.button->state == BUTTON_INERT;
        // A breaking lock stays over the window while it fades with the flash.
        if (locked || view.unlocking) {
            // The lock sprite is shared, so full alpha must be set again for a closed pack, or it
            // would keep the faded value of one drawn before it.
            fSetAlpha(*lock, view.unlocking ? view.lockFlash.fAlpha() : 255);
            lock->fDrawAt(cx, cy - LOCK_ABOVE);
        }
        if (view.unlocking) {
            fSetAlpha(*lockFlash, view.lockFlash.fAlpha());
            lockFlash->fDrawAt(cx, cy - LOCK_ABOVE, 0.0f, view.lockFlash.fScale());
        }
        if (view.flashing) {
            fSetAlpha(*packFlash, view.openFlash.fAlpha());
            packFlash->fDrawAt(cx, cy, 0.0f, view.openFlash.fScale());
        }
        if (KC_FONT* font = manager.regularFont.get()) {
            font->fSetColor(fGetConsts()->goldenColor);
            fDrawLineCentred(*font, cx, cy + PLATE_BELOW, view.name.c_str());
            // The needed rank disappears as soon as the lock starts to break.
            if (locked && !view.unlocking) font->fDrawTextW(cx, cy + RANK_BELOW, view.rank.c_str());
        }
    }
    // The menu panel is drawn over the packs here.
    if (manager.menuPanel) manager.menuPanel->fDraw();
}
