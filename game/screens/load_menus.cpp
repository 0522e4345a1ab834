// loadMenus: what the manager itself does when the screen changes, around each screen's own exit
// and entry actions.
#include <initializer_list>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/key_codes.h"
#include "engine/core/log.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "game/play/consts.h"
#include "game/screens/game_manager.h"
#include "game/screens/menu_panel.h"
#include "game/screens/message_box.h"
#include "game/screens/screen_images.h"
#include "game/screens/tutorial.h"

using namespace KOR;

namespace {

constexpr float MENU_PANEL_SHOWN = 300.0f;  // the menu panel rests this far right of its park

bool fIn(int state, std::initializer_list<int> states) {
    for (int s : states)
        if (s == state) return true;
    return false;
}

}  // namespace

void MAHJONG_GAME_MANAGER::fFinishLeaving(bool& leaving, bool still) {
    if (!still) return;
    leaving = false;
    if (!(menuPanel && menuPanel->leaving)) loadMenus();
}

bool MAHJONG_GAME_MANAGER::fTabPageGoes(int self, bool& leaving, MAHJONG_SLIDE& slide, float x, float parked) {
    if (leaving) {
        fFinishLeaving(leaving, !slide.active);
        return true;
    }
    // Escape goes back to the career, as on the levels.
    if (!slide.active && gInput && gInput->fReleased(KEY_ESCAPE)) {
        fPlaySound(sounds, "button_click.ogg");
        if (menuPanel) menuPanel->fPressTab(MAHJONG_MENU_PANEL::CAREER_TAB);
        nextScreen = fRoute(PACKS_SCREEN);
    }
    if (nextScreen == self) return false;
    leaving = true;
    slide.fStart(x, static_cast<float>(fWindowWidth()) + parked, times.fadeTime);
    return true;
}

void MAHJONG_GAME_MANAGER::loadMenus() {
    const int from = currentScreen, to = nextScreen;
    // The way through the screens, for bug reports and for whoever follows the log.
    fLogf("loadMenus %d -> %d", from, to);
    // A box the old screen showed goes with it, even when that screen is not there to run it.
    for (STORE_MESSAGE_BOX* box : fScreenBoxes())
        if (box) box->fLeaveBehind();
    fLeaveActions(from, to);
    if (MAHJONG_SCREEN* leaving = fScreen(from)) leaving->fLeave(to);
    fShowPicturesOf(to);
    fEnterActions(from, to);
    if (MAHJONG_SCREEN* entering = fScreen(to)) entering->fEnter(from);
    currentScreen = to;
    // Pictures nobody holds any more (a closed board's room, a level's panel) leave the device.
    if (gLoader) gLoader->fReleaseUnused();
}

void MAHJONG_GAME_MANAGER::fShowPicturesOf(int shown) {
    // The players screen lies over the title, which is drawn under it.
    auto drawn = [shown](int state) { return state == shown || (shown == PLAYERS_SCREEN && state == TITLE_SCREEN); };
    const bool panelDrawn = fIn(shown, {PACKS_SCREEN, LEVELS_SCREEN, TROPHIES_SCREEN, STORE_SCREEN, RECORDS_SCREEN});
    // The level-start and own-level screens show the wall instead of a board the game refused.
    const bool wallDrawn = fIn(shown, {PACKS_SCREEN, TROPHIES_SCREEN, STORE_SCREEN, RECORDS_SCREEN, LEVEL_START_SCREEN,
                                       OWN_LEVEL_SCREEN, FREE_PLAY_SCREEN});
    for (int state = 0; state < SCREEN_STATES; ++state)
        if (MAHJONG_SCREEN* screen = fScreen(state); screen && !drawn(state)) screen->fPutAwayPictures();
    if (menuPanel && !panelDrawn) menuPanel->pictures.fPutAway();
    if (!wallDrawn) _wallPictures.fPutAway();
    for (int state = 0; state < SCREEN_STATES; ++state)
        if (MAHJONG_SCREEN* screen = fScreen(state); screen && drawn(state)) screen->fTakeOutPictures();
    if (menuPanel && panelDrawn) menuPanel->pictures.fTakeOut();
    if (wallDrawn) _wallPictures.fTakeOut();
}

void MAHJONG_GAME_MANAGER::fLeaveActions(int from, int to) {
    if (from == TITLE_SCREEN) screenFade.fStart(blackMask.get(), false, times.fadeTime);
    if (fIn(from, {GAME_SCREEN, END_COMICS_SCREEN, TITLE_SCREEN, LEVEL_START_SCREEN, LEVEL_COMPLETE_SCREEN})) {
        const float parked = static_cast<float>(fGetConsts()->startOffset);
        menuPanelSlide.fStart(parked, parked + MENU_PANEL_SHOWN, times.fadeTime);
    }
    if (fIn(from, {LEVEL_COMPLETE_SCREEN, END_COMICS_SCREEN}) && to != GAME_SCREEN) {
        // The menu panel counts the level's gains up from what the player had when it began.
        const int money = player.money, xp = static_cast<int>(player.XP);
        if (money > award.moneyTarget || xp > award.xpTarget) {
            award.counting = true;
            player.money = award.moneyTarget;
            player.XP = static_cast<float>(award.xpTarget);
            award.moneyTarget = money;
            award.xpTarget = xp;
            award.delayClock = award.stepClock = 0.0f;
        }
    }
}

void MAHJONG_GAME_MANAGER::fEnterActions(int from, int to) {
    switch (to) {
    case GAME_SCREEN:
        award.moneyTarget = player.money;
        award.xpTarget = static_cast<int>(player.XP);
        if (boldFont) boldFont->fSetColor(fGetConsts()->goldenColor);
        if (tutorial) tutorial->fNextMessage();
        break;
    case TITLE_SCREEN: screenFade.fStart(blackMask.get(), false, times.fadeTime); break;
    case PACKS_SCREEN:
        if (fIn(from, {LEVEL_COMPLETE_SCREEN, END_COMICS_SCREEN})) {
            fLog("loadMenus from case PACKS_SCREEN:");
            fRebuildMenus();
            fDestroyBoard();
        }
        if (from == START_COMICS_SCREEN) fRefreshRanks(true);
        if (menuPanel) menuPanel->fPressTab(MAHJONG_MENU_PANEL::CAREER_TAB);
        break;
    case LEVELS_SCREEN:
        if (from != PACKS_SCREEN) {
            fRebuildMenus();
            fDestroyBoard();
        }
        if (fIn(from, {GAME_SCREEN, LEVEL_START_SCREEN, LEVEL_COMPLETE_SCREEN})) {
            screenFade.active = false;
            fSetAlpha(*blackMask, 0);
        } else
            screenFade.fStart(blackMask.get(), false, times.fadeTime);
        break;
    default: break;
    }
}
