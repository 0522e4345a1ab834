/*
 * Runs the menu column that leads between the menu screens and shows the rank, XP and money. In a
 * frame it either follows the manager's slide or polls its buttons; a tab click sets
 * manager.nextScreen and leaves the change to the screen being shown. The way to the title
 * differs: the panel slides out first and calls loadMenus itself. While an award is counting,
 * player.money and player.XP hold the figures on show and manager.award holds the final ones, so
 * the true totals are back in the player only when the count ends.
 */
#include "game/screens/menu_panel.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/globals.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/push_button.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/screens/game_manager.h"
#include "game/screens/message_box.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

// Where the parts stand, from the panel's x (0 when shown) and the top of the window.
constexpr float COLUMN_MIDDLE = 135.0f;  // the column's pictures are centred here
constexpr float TAB_BLOCK_X = 120.0f, TAB_BLOCK_Y = 543.0f;
constexpr float XP_FRAME_Y = 140.0f, XP_BAR_Y = 162.0f, MONEY_Y = 235.0f;
constexpr float RANK_ABOVE = 52.0f;      // the rank title over the XP frame
constexpr float XP_TEXT_ABOVE = 8.0f;    // "xp/goal" in the frame's window, over the bar
constexpr float MONEY_RIGHT = 12.0f;     // the figures right of the coin
// A little below zero, so a panel resting at its shown place, x 0, does not count as gone.
constexpr float LEFT_OF_WINDOW = -2.0f;  // the panel has left the window once its x is below this
constexpr float MONEY_SHARE = 0.4f;      // the last money steps close this share of the gap

const char* const TAB_PICTURES[MAHJONG_MENU_PANEL::TABS] = {"MainMenu_CareerButton.png",  "MainMenu_TrophiesButton.png",
                                                            "MainMenu_OptionsButton.png", "MainMenu_HelpButton.png",
                                                            "MainMenu_StoreButton.png",   "MainMenu_RecordsButton.png"};
const char* const TAB_LABELS[MAHJONG_MENU_PANEL::TABS] = {"career", "trophies", "options", "help", "store", "records"};

}  // namespace

MAHJONG_MENU_PANEL::MAHJONG_MENU_PANEL(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    pictures.fHold(_subscriptions);
    pictures.fHold(_buttonFaces);
    back = fCentredSprite("MainMenu_back.png", _subscriptions);
    buttonBack = fCentredSprite("MainMenu_ButtonBack.png", _subscriptions);
    upLayer = fCentredSprite("MainMenu_UpLayer.png", _subscriptions);
    xpFrame = fCentredSprite("Experience_back.png", _subscriptions);
    xpBar = std::make_unique<KC_SPRITE>(fSubscribe("Experience_color.png", _subscriptions));
    xpBar->fSetPivot(1);
    // The full size is kept because fDraw cuts the bar to the share of the rank reached.
    barWidth = xpBar->width;
    barHeight = xpBar->height;
    moneyFrame = fCentredSprite("Money_back.png", _subscriptions);
    glow = fCentredSprite("Glow.png", _subscriptions);
    for (int tab = 0; tab < TABS; ++tab)
        tabs[tab] = std::make_unique<KC_PUSH_BUTTON>(fSubscribe(TAB_PICTURES[tab], _buttonFaces));
    backButton = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("Back_button.png", _buttonFaces));
    // These three calls come last: they touch the tabs, the glow and the other sprites, which must
    // exist by now.
    fPressTab(CAREER_TAB);
    fRefreshRank();
    fPlace();
}

// As the buttons and sprites use the subscribed pictures, they are destroyed before the
// subscriptions are given back.
MAHJONG_MENU_PANEL::~MAHJONG_MENU_PANEL() {
    for (auto& tab : tabs) tab.reset();
    backButton.reset();
    back.reset();
    buttonBack.reset();
    upLayer.reset();
    xpFrame.reset();
    xpBar.reset();
    moneyFrame.reset();
    glow.reset();
    fUnsubscribeAll(_subscriptions);
}

void MAHJONG_MENU_PANEL::fPlace() {
    // The parts keep no offset of their own, so after a change of menuPanelX they stay behind
    // until this runs again.
    const float x = manager.menuPanelX;
    back->fSetPosition(x + COLUMN_MIDDLE, fWindowHeight() / 2.0f);
    buttonBack->fSetPosition(x + TAB_BLOCK_X, TAB_BLOCK_Y);
    upLayer->fSetPosition(x + TAB_BLOCK_X, TAB_BLOCK_Y);
    xpFrame->fSetPosition(x + COLUMN_MIDDLE, XP_FRAME_Y);
    moneyFrame->fSetPosition(x + COLUMN_MIDDLE, MONEY_Y);
    for (int tab = 0; tab < TABS; ++tab) tabs[tab]->node->fSetPosition(x + TAB_X, TAB_Y[tab]);
    backButton->node->fSetPosition(x + BACK_X, BACK_Y);
    if (pressedTab >= 0) glow->fSetPosition(x + TAB_X, TAB_Y[pressedTab]);
}

void MAHJONG_MENU_PANEL::fPressTab(int tab) {
    // A number outside the tabs means that none is pressed, and the glow is then neither moved nor
    // drawn.
    pressedTab = tab >= 0 && tab < TABS ? tab : -1;
    // In tab order. A tab whose screen or overlay does not exist gets state 4, a usable one 0 and
    // the pressed one 3; being pressed comes first, so a pressed tab shows 3 even when its target
    // is absent.
    const bool built[TABS] = {true,
                              manager.fScreen(TROPHIES_SCREEN) != nullptr,
                              manager.optionsOverlay != nullptr,
                              manager.helpOverlay != nullptr,
                              manager.fScreen(STORE_SCREEN) != nullptr,
                              manager.fScreen(RECORDS_SCREEN) != nullptr};
    for (int t = 0; t < TABS; ++t) tabs[t]->fSetState(t == pressedTab ? 3 : built[t] ? 0 : 4);
    if (pressedTab >= 0) glow->fSetPosition(manager.menuPanelX + TAB_X, TAB_Y[pressedTab]);
}

// Works out what fDraw shows of the rank and keeps it, so it has to run after a change of
// player.XP. Without ranks the title stays empty, as there is no entry to index.
void MAHJONG_MENU_PANEL::fRefreshRank() {
    const MAHJONG_CAREER& career = manager.career;
    const MAHJONG_RANK_STATE state = fRankState(career, manager.player.XP);
    rankTitle =
        career.ranks.empty() ? std::u16string() : manager.fText(career.ranks[static_cast<size_t>(state.rank)].title);
    xpGoal = state.goal;
    xpFill = state.fill;
}

// Jumps to the final figures. It does nothing when no count runs, so callers need not check first.
void MAHJONG_MENU_PANEL::fFinishAward() {
    MAHJONG_AWARD_COUNTER& award = manager.award;
    if (!award.counting) return;
    manager.player.money = award.moneyTarget;
    manager.player.XP = static_cast<float>(award.xpTarget);
    award.counting = false;
    fRefreshRank();
}

void MAHJONG_MENU_PANEL::fAwardStepOnce() {
    MAHJONG_AWARD_COUNTER& award = manager.award;
    MAHJONG_PLAYER& player = manager.player;
    // Up after a level, down after a purchase in the store.
    const int gap = std::abs(award.moneyTarget - player.money);
    if (gap > 0) {
        // Whole steps while they fit, then ever smaller ones, so the figures settle on the target.
        if (awardStep <= 0 || awardStep >= gap)
            awardStep = std::max(1, static_cast<int>(MONEY_SHARE * static_cast<float>(gap)));
        player.money += (award.moneyTarget > player.money ? 1 : -1) * std::min(awardStep, gap);
        fPlaySound(manager.sounds, "money.ogg");
    }
    // XP rises by one per step, capped at the target, and is never counted down, so money and XP
    // may finish at different steps.
    if (player.XP < static_cast<float>(award.xpTarget))
        player.XP = std::min(player.XP + 1.0f, static_cast<float>(award.xpTarget));
    fRefreshRank();
    // The listeners run after the figures have moved but before fFinishAward, so award.counting is
    // still true for them on the last step.
    if (onAwardStep) onAwardStep();
    if (onTrophyEvent) onTrophyEvent(AWARD_TROPHY_EVENT);
    if (player.money == award.moneyTarget && player.XP >= static_cast<float>(award.xpTarget)) fFinishAward();
}

void MAHJONG_MENU_PANEL::fAwardUpdate(float delta) {
    MAHJONG_AWARD_COUNTER& award = manager.award;
    if (!award.counting) return;
    const MAHJONG_SCREEN_EFFECTS& fx = manager.effects;
    // Both clocks at zero mark a fresh count and restore the full step, which the previous count
    // left small. Whoever starts a count must zero them, as fFinishAward leaves them as they are.
    if (award.delayClock <= 0.0f && award.stepClock <= 0.0f) awardStep = fx.awardIncrement;  // a new count
    // The first wait holds the old figures on show for awardEffectDelay; after it, stepClock
    // spaces the steps.
    if (award.delayClock < fx.awardEffectDelay) {
        award.delayClock += delta;
        return;
    }
    award.stepClock += delta;
    if (award.stepClock < fx.awardIncrDelay) return;
    // Time beyond the step delay is dropped, so a slow frame makes one step and does not catch up
    // with several.
    award.stepClock = 0.0f;
    fAwardStepOnce();
}

int MAHJONG_MENU_PANEL::fUpdate() {
    // A visible message box stops the whole panel: the glow, the slide, the count and the buttons.
    if (manager.messageBox && manager.messageBox->fVisible()) return NONE;
    const float delta = gFrameDelta;
    // Each finished fade starts one in the opposite direction, which makes the glow pulse.
    if (!glowFade.active) glowFade.fStartPulse(glow.get(), !glowFade.fadeIn, fGetConsts()->storeBtnFlickering);
    glowFade.fUpdate(delta);
    // The gains are counted where the player sees them: once the panel has come to rest.
    if (!manager.menuPanelSlide.active) fAwardUpdate(delta);
    if (manager.menuPanelSlide.active) {
        // Placed from where the slide stands, not moved by its steps: the slide may begin from the
        // parked place while the panel was left shown elsewhere.
        manager.menuPanelSlide.fUpdate(delta);
        manager.menuPanelX = manager.menuPanelSlide.value;
        fPlace();
        return NONE;
    }
    // Set by the back button on its way to the title. The manager's fFinishLeaving holds back
    // while this flag is set, so the screen change is made here, once the slide has ended with the
    // panel outside the window.
    if (leaving) {
        if (manager.menuPanelX < LEFT_OF_WINDOW) {
            leaving = false;
            manager.loadMenus();
        }
        return NONE;
    }
    fPlace();
    return fButtons();
}

int MAHJONG_MENU_PANEL::fButtons() {
    const int current = manager.currentScreen;
    // Polls the button and plays the click sound. The tests before it in the conditions below
    // matter: when one fails, the button is not polled at all.
    auto clicked = [this](KC_PUSH_BUTTON& button) {
        if (button.fUpdate() != KC_PUSH_BUTTON::CLICKED) return false;
        fPlaySound(manager.sounds, "button_click.ogg");
        return true;
    };
    if (clicked(*tabs[CAREER_TAB])) {
        fPressTab(CAREER_TAB);
        manager.nextScreen = manager.fRoute(PACKS_SCREEN);
        return CAREER;
    }
    if (manager.helpOverlay && clicked(*tabs[HELP_TAB])) {
        // The overlay slides its panel in and darkens the screen itself.
        manager.fShowHelp();
        return HELP;
    }
    if (MAHJONG_SCREEN* shelf = manager.fScreen(TROPHIES_SCREEN); shelf && clicked(*tabs[TROPHIES_TAB])) {
        // The shelf is rebuilt even when it is already on show; in that case nothing else changes
        // and no click is reported.
        shelf->fRebuild();
        if (current == TROPHIES_SCREEN) return NONE;
        fPressTab(TROPHIES_TAB);
        manager.nextScreen = TROPHIES_SCREEN;
        return TROPHIES;
    }
    if (manager.optionsOverlay && clicked(*tabs[OPTIONS_TAB])) {
        // Like help, the options lie over the current screen, so neither the pressed tab nor
        // nextScreen changes.
        manager.fShowOptions();
        return OPTIONS;
    }
    if (manager.fScreen(STORE_SCREEN) && current != STORE_SCREEN && clicked(*tabs[STORE_TAB])) {
        fPressTab(STORE_TAB);
        manager.nextScreen = STORE_SCREEN;
        return STORE;
    }
    if (manager.fScreen(RECORDS_SCREEN) && current != RECORDS_SCREEN && clicked(*tabs[RECORDS_TAB])) {
        fPressTab(RECORDS_TAB);
        manager.nextScreen = RECORDS_SCREEN;
        return RECORDS;
    }
    if (clicked(*backButton)) {
        // From the levels, back goes one step to the packs and the panel stays; from the other
        // screens it leads to the title and takes the panel away.
        if (current == LEVELS_SCREEN) {
            manager.nextScreen = PACKS_SCREEN;
            return BACK;
        }
        // Until the count ends, the player's own money and XP are unfinished figures; leaving in
        // the middle would carry those away instead of the full award.
        fFinishAward();
        manager.screenFade.fStart(manager.blackMask.get(), true, manager.times.fadeTime);
        manager.menuPanelSlide.fStart(manager.menuPanelX, static_cast<float>(fGetConsts()->startOffset),
                                      manager.times.fadeTime);
        manager.nextScreen = TITLE_SCREEN;
        leaving = true;
        return BACK;
    }
    return NONE;
}

void MAHJONG_MENU_PANEL::fFocusOrder(KC_FOCUS_ORDER& order) {
    // While the panel moves or leaves, fUpdate does not poll the buttons, so the keys are not
    // offered them either.
    if (manager.menuPanelSlide.active || leaving) return;
    for (auto& tab : tabs)
        if (tab->fTakesClicks()) order.fAdd(*tab);
    order.fAdd(*backButton);
}

void MAHJONG_MENU_PANEL::fDraw() {
    const float x = manager.menuPanelX;
    back->fDraw();
    buttonBack->fDraw();
    // The order makes the layers: the glow lies behind the tabs, and the upper layer covers them.
    if (pressedTab >= 0) glow->fDraw();
    for (auto& tab : tabs) tab->fDraw();
    upLayer->fDraw();
    xpFrame->fDraw();
    // The fill cuts the picture and the drawn width alike, so the bar is cropped from the right
    // and not squeezed: at 0.25, a bar 200 wide shows its left 50 pixels.
    if (xpFill > 0.0f)
        xpBar->fDrawPart(x + COLUMN_MIDDLE - barWidth / 2.0f, XP_BAR_Y - barHeight / 2.0f, 0.0f, 0.0f, xpFill, 1.0f,
                         barWidth * xpFill, barHeight);
    moneyFrame->fDraw();
    backButton->fDraw();
    KC_FONT* bold = manager.boldFont.get();
    KC_FONT* regular = manager.regularFont.get();
    if (bold) {
        bold->fSetColor(fGetConsts()->goldenColor);
        // Each label's letters centred on its plate, not a quarter line above it.
        for (int tab = 0; tab < TABS; ++tab)
            fDrawLineCentred(*bold, tabs[tab]->node->position.x + LABEL_RIGHT, TAB_Y[tab],
                             manager.fText(TAB_LABELS[tab]).c_str());
        bold->fDrawTextW(x + COLUMN_MIDDLE, XP_FRAME_Y - RANK_ABOVE, rankTitle.c_str());
        // The money has its own colour while it counts; the golden colour is put back afterwards,
        // because the font is shared through the manager.
        bold->fSetColor(manager.award.counting ? manager.effects.awardColor : fGetConsts()->moneyColor);
        bold->fPrint(x + COLUMN_MIDDLE + MONEY_RIGHT, MONEY_Y, "%i", manager.player.money);
        bold->fSetColor(fGetConsts()->goldenColor);
    }
    // A goal of zero leaves the "xp/goal" text out.
    if (regular && xpGoal != 0) {
        regular->fSetColor(fGetConsts()->goldenColor);
        regular->fPrint(x + COLUMN_MIDDLE, XP_FRAME_Y - XP_TEXT_ABOVE, "%i/%i", static_cast<int>(manager.player.XP),
                        xpGoal);
    }
}
