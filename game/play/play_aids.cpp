// What a player may ask of the board at any moment of play: take a move back or repeat it (the
// panel's buttons, Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, a game controller's left and right shoulder), a
// hint (its button, H or the controller's Y; priced on the clock in the career), and the rest taken
// at once when every tile left is free (its button or a double click). The store's hint ability stays the free one that comes by itself after a pause.
#include <algorithm>
#include <cstdlib>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/key_codes.h"
#include "engine/core/log.h"
#include "engine/gui/push_button.h"
#include "game/board/layout.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/play/sound_manager.h"

namespace {

// Positions the search for a clearing may try: the tutorial's measure.
constexpr int CLEARING_SEARCH = 20000;
// Two releases of the left button this close in time and place are a double click.
constexpr float DOUBLE_CLICK_SECONDS = 0.4f;
constexpr int DOUBLE_CLICK_PIXELS = 6;

bool fPressed(int key) { return KOR::gInput && KOR::gInput->fKeyState(key) == 1; }
bool fHeld(int key) { return KOR::gInput && KOR::gInput->fKeyState(key) > 0; }

bool fClicked(KOR::KC_PUSH_BUTTON* button) { return button && button->fUpdate() == KOR::KC_PUSH_BUTTON::CLICKED; }

// The aid's button answers clicks only while the aid can be had.
void fOffer(KOR::KC_PUSH_BUTTON* button, bool available) {
    if (!button) return;
    if (!available)
        button->fSetState(KOR::BUTTON_CHECKED);
    else if (button->state == KOR::BUTTON_CHECKED)
        button->fEnable();
}

}  // namespace

float MAHJONG_LAYOUT::fHintPrice() const { return careerLevel ? std::max(0.0f, fGetConsts()->hintPrice) : 0.0f; }

bool MAHJONG_LAYOUT::fTakeHint() {
    if (!fAtRest() || deleteAnyArmed) return false;
    MAHJONG_CHIP *first = nullptr, *second = nullptr;
    if (fClearingPair(CLEARING_SEARCH, first, second)) {
        hintFirst = first;
        hintSecond = second;
    } else if (!fFindHint()) {
        return false;
    }
    store.hintBlink = fGetConsts()->abilityTipFlickering;  // asked for, the frames show at once at full strength
    ++aids.hintsTaken;
    elapsedTime += fHintPrice();
    KOR::fLogf("hint %d: +%g s", aids.hintsTaken, static_cast<double>(fHintPrice()));
    // The first hint of a level names its price, once.
    if (aids.hintsTaken == 1 && fHintPrice() > 0.0f && panel) panel->fShowHintPrice();
    return true;
}

bool MAHJONG_LAYOUT::fCanFinish() const {
    if (!fAtRest() || deleteAnyArmed || availableMoves <= 0) return false;
    return std::all_of(chips.begin(), chips.end(), [](const MAHJONG_CHIP* c) { return c->bRemoved || c->bFreee; });
}

void MAHJONG_LAYOUT::fStartFinish() {
    if (!fCanFinish()) return;
    KOR::fLog("finish: the rest is taken");
    aids.finishing = true;
    aids.finishTimer = FINISH_STEP;  // the first pair goes at once
}

int MAHJONG_LAYOUT::fUpdateFinish() {
    aids.finishTimer += KOR::gFrameDelta;
    if (aids.finishTimer < FINISH_STEP) return BOARD_NOTHING;
    aids.finishTimer = 0.0f;
    // Plain pairs first: the level ends with its last special tile, and every pair before it scores.
    for (int specials = 0; specials < 2; ++specials)
        for (MAHJONG_CHIP* a : chips) {
            if (a->bRemoved || (specials == 0 && a->isspecial)) continue;
            for (MAHJONG_CHIP* b : chips)
                if ((specials == 1 || !b->isspecial) && fIsLegalPair(a, b)) return fPlayPair(a, b);
        }
    aids.finishing = false;
    return BOARD_NOTHING;
}

void MAHJONG_LAYOUT::fOfferAids() {
    if (!panel) return;
    fOffer(panel->undoButton.get(), fCanUndo());
    fOffer(panel->redoButton.get(), fCanRedo());
    fOffer(panel->hintButton.get(), fAtRest() && !deleteAnyArmed && availableMoves > 0);
    panel->finishShown = fCanFinish();
}

int MAHJONG_LAYOUT::fUpdateAids() {
    MAHJONG_GAME_PANEL* p = panel;
    fOfferAids();
    const bool canFinish = p ? p->finishShown : fCanFinish();
    if (aids.finishing) return fUpdateFinish();
    const bool ctrl = fHeld(KOR::KEY_CTRL), shift = fHeld(KOR::KEY_SHIFT);
    auto click = [this] {
        if (sounds) sounds->fPlay("button_click.ogg");
    };
    if (fClicked(p ? p->undoButton.get() : nullptr) || (ctrl && !shift && fPressed('Z')) ||
        fPressed(KOR::KEY_PAD_LEFT_SHOULDER)) {
        click();
        return fUndo() ? BOARD_STEPPED : BOARD_NOTHING;
    }
    if (fClicked(p ? p->redoButton.get() : nullptr) || (ctrl && shift && fPressed('Z')) || (ctrl && fPressed('Y')) ||
        fPressed(KOR::KEY_PAD_RIGHT_SHOULDER)) {
        click();
        const int kind = fCanRedo() ? history.states[history.at + 1].move : MOVE_START;
        if (!fRedo()) return BOARD_NOTHING;
        return kind == MOVE_PAIR ? BOARD_PAIR_TAKEN : BOARD_STEPPED;
    }
    if (fClicked(p ? p->hintButton.get() : nullptr) || (!ctrl && fPressed('H')) || fPressed(KOR::KEY_PAD_Y)) {
        click();
        if (!fTakeHint() && sounds) sounds->fPlay("error.ogg");
        return BOARD_NOTHING;
    }
    // A double click anywhere on the board takes the rest as the button does.
    bool doubleClick = false;
    if (KOR::gInput && KOR::gInput->fReleased(KOR::KEY_LEFT_BUTTON)) {
        const int x = KOR::gInput->mouse.x, y = KOR::gInput->mouse.y;
        doubleClick = aids.lastClickAge < DOUBLE_CLICK_SECONDS &&
                      std::abs(x - aids.lastClickX) <= DOUBLE_CLICK_PIXELS &&
                      std::abs(y - aids.lastClickY) <= DOUBLE_CLICK_PIXELS;
        aids.lastClickX = x;
        aids.lastClickY = y;
        aids.lastClickAge = doubleClick ? DOUBLE_CLICK_SECONDS : 0.0f;  // a third click starts anew
    } else {
        aids.lastClickAge += KOR::gFrameDelta;
    }
    const KOR::KC_VEC2 clicked =
        fScreenToBoard(KOR::KC_VEC2(static_cast<float>(aids.lastClickX), static_cast<float>(aids.lastClickY)));
    if (canFinish && (fClicked(p && p->finishShown ? p->finishButton.get() : nullptr) ||
                      (doubleClick && fInBoardArea(clicked.x, clicked.y)))) {
        click();
        fStartFinish();
        return fUpdateFinish();
    }
    return BOARD_NOTHING;
}
