// The keys' layer: the topmost thing shown declares what the keys can reach, and the ring is drawn
// over it, so that a box or an overlay keeps the keys until it goes and a fade darkens the ring with
// the screen under it.
#include "game/screens/game_manager.h"
#include "game/screens/message_box.h"
#include "game/screens/player_box.h"

void MAHJONG_GAME_MANAGER::fDeclareFocus() {
    focus.fBegin();
    if (helpShown && helpOverlay) {
        focusLayer = FOCUS_HELP;
        helpOverlay->fFocusOrder(focus);
    } else if (optionsShown && optionsOverlay) {
        focusLayer = FOCUS_OPTIONS;
        optionsOverlay->fFocusOrder(focus);
    } else if (noticeBox && noticeBox->fVisible()) {
        focusLayer = FOCUS_NOTICE_BOX;
        noticeBox->fFocusOrder(focus);
    } else if (trophyBox && trophyBox->fVisible()) {
        focusLayer = FOCUS_AWARD_BOX;
        trophyBox->fFocusOrder(focus);
    } else if (playerBox && playerBox->fVisible()) {
        focusLayer = FOCUS_PLAYER_BOX;
        playerBox->fFocusOrder(focus);
    } else if (messageBox && messageBox->fVisible()) {
        focusLayer = FOCUS_MESSAGE_BOX;
        messageBox->fFocusOrder(focus);
    } else {
        focusLayer = FOCUS_SCREEN;
        if (MAHJONG_SCREEN* screen = fScreen(currentScreen)) screen->fFocusOrder(focus);
    }
    focus.fUpdate();
}

void MAHJONG_GAME_MANAGER::fDrawFocus(int layer) {
    if (layer == focusLayer) focus.fDraw();
}
