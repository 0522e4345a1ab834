/*
 * Deals the chosen level and holds it under a veil and a sliding panel until the player starts it.
 * fEnter deals first, then looks for an unfinished state, builds the lines from the board and
 * starts the slide. fUpdate is a chain of early returns (slide, switch of screen, fade, refusal,
 * tutorial, buttons), so a button counts only once the steps before it are done. fStart sends the
 * panel back out, and the play screen follows.
 */
#include "game/screens/level_start_screen.h"

#include <string>
#include <utility>

#include "engine/core/app.h"
#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/push_button.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/play/consts.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_play.h"
#include "game/screens/level_refusal.h"
#include "game/screens/menu_panel.h"
#include "game/screens/message_box.h"
#include "game/screens/level_resume_offer.h"
#include "game/screens/level_tasks.h"
#include "game/screens/screen_images.h"
#include "game/screens/tutorial.h"

using namespace KOR;

namespace {

enum ICON { ICON_SPECIAL, ICON_MOVES, ICON_TIME, ICON_MONEY };

// Kinds other than time and moves get the money icon, so a new kind of task needs its own case
// here.
int fIconOf(int kind) { return kind == TASK_TIME ? ICON_TIME : kind == TASK_MOVES ? ICON_MOVES : ICON_MONEY; }

// The value is widened one char at a time, which is right for ASCII such as "12"; a multi-byte
// UTF-8 character would break into several wrong ones.
std::u16string fWithValue(const std::u16string& label, const std::string& value) {
    std::u16string text = label + u" ";
    text.append(value.begin(), value.end());
    return text;
}

}  // namespace

MAHJONG_LEVEL_START_SCREEN::MAHJONG_LEVEL_START_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    fHoldWhileShown(_subscriptions);
    // Kept apart from _subscriptions because the destructor gives back that list, and the button
    // faces must not be in it.
    fHoldWhileShown(_buttonFaces);

    panel = fCentredSprite("StartPanel_back.png", _subscriptions);
    marker = fFrameSprite("Task_marker.png", 3, 1, _subscriptions);
    // In the order of ICON, whose values index icons: ICON_TIME is 2, so Time_icon.png must stay
    // third.
    const char* const names[] = {"Special_icon.png", "Step_icon.png", "Time_icon.png", "Money_icon.png"};
    for (int i = 0; i < 4; ++i) icons[i] = fCentredSprite(names[i], _subscriptions);
    fHoldFontPage(manager.boldStrokeFont.get(), _subscriptions);  // the level's title
    startButton =
        std::make_unique<KC_PUSH_BUTTON>(fSubscribe("nextbtn.png", _buttonFaces), nullptr, KC_HIT_SHAPE::RECTANGLE);
    for (auto* plate : {&continueButton, &startOverButton})
        *plate = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("Credits_button.png", _buttonFaces), nullptr,
                                                  KC_HIT_SHAPE::RECTANGLE);
    fPlaceButtons();
}

// The buttons and sprites go before the pictures are given back, so none is left pointing to a
// released texture.
MAHJONG_LEVEL_START_SCREEN::~MAHJONG_LEVEL_START_SCREEN() {
    startButton.reset();
    continueButton.reset();
    startOverButton.reset();
    panel.reset();
    marker.reset();
    for (auto& icon : icons) icon.reset();
    fUnsubscribeAll(_subscriptions);
}

// The buttons hang from panelY, so this must run after each change of it, or they would stay where
// the panel was.
void MAHJONG_LEVEL_START_SCREEN::fPlaceButtons() {
    const float cx = fWindowWidth() / 2.0f, y = panelY + BUTTON_BELOW;
    startButton->node->fSetPosition(cx, y);
    continueButton->node->fSetPosition(cx - CHOICE_APART, y);
    startOverButton->node->fSetPosition(cx + CHOICE_APART, y);
}

// Reads the dealt board, so it runs after the deal. The special-tile line is always there; a task
// for which fTaskKey gives null gets no line.
void MAHJONG_LEVEL_START_SCREEN::fBuildPanel() {
    lines.clear();
    const MAHJONG_LAYOUT& board = *manager.play->layout;
    lines.push_back({fWithValue(manager.fText("task_special"), std::to_string(board.specsTotal)), ICON_SPECIAL});
    for (const MAHJONG_TASK& task : board.task)
        if (const char* key = fTaskKey(task))
            lines.push_back(
                {fWithValue(manager.fText(key), fTaskValueText(task.kind, task.value)), fIconOf(task.kind)});
}

void MAHJONG_LEVEL_START_SCREEN::fEnter(int from) {
    MAHJONG_LEVEL_PLAY& play = *manager.fOpenBoard();
    // A level opened from the menus starts without the restart of a lost game behind it.
    if (from != GAME_SCREEN) play.restart = 0;
    // A refusal leaves before the panel is built or slid in; fUpdate then waits on the notice and
    // fDraw leaves out the board.
    refused = play.fStartLevel(manager.currentPack, manager.currentLevel) != 1;
    if (refused) {
        fShowLevelRefusal(manager, fLevelFileName(manager.currentPack, manager.currentLevel), play.layout->refusal);
        return;
    }
    // This may deal the level again from the kept seed, so the panel is built only afterwards.
    // Coming from the play screen skips the search, and the deal just made stands.
    offerResume = from != GAME_SCREEN && fFindUnfinishedLevel(manager, unfinished);
    if (manager.tutorial) manager.tutorial->fForLevel(manager.currentPack, manager.currentLevel);
    fBuildPanel();
    starting = false;
    for (KC_PUSH_BUTTON* b : {startButton.get(), continueButton.get(), startOverButton.get()})
        b->fSetState(BUTTON_IDLE);
    panelY = OUT_Y;
    fPlaceButtons();
    const float time =
        manager.effects.startPanelBezierTime > 0.0f ? manager.effects.startPanelBezierTime : manager.times.fadeTime;
    slide.fStart(panelY, fWindowHeight() / 2.0f, time);
    veil.fStart(manager.darkBack[1].get(), true, manager.times.fadeTime);
    if (fAlpha(*manager.blackMask) > 0)
        manager.screenFade.fStart(manager.blackMask.get(), false, manager.times.fadeTime);
}

// Resuming lays the kept state over the board fFindUnfinishedLevel dealt, so no other deal may
// come in between. A plain start drops any kept state of the level.
void MAHJONG_LEVEL_START_SCREEN::fStart(bool resume) {
    MAHJONG_LEVEL_PLAY& play = *manager.play;
    if (resume)
        fContinueLevel(manager, unfinished);
    else
        fForgetUnfinishedLevel(manager);
    if (manager.player.tilesShadowing) {
        fLog("darken tiles 1");
        play.layout->darkTiles = true;
        play.layout->fStartOverlayFade(play.layout->darkOverlay.get(), play.layout->effects.darkenDuration, true);
    }
    fPlaySound(manager.sounds, "button_click.ogg");
    if (manager.tutorial) manager.tutorial->fHideBand();
    // The profile is saved with the player's real money and XP, not a count half-way.
    if (manager.menuPanel) manager.menuPanel->fFinishAward();
    manager.player.fSave();
    veil.fStart(manager.darkBack[1].get(), false, manager.times.fadeTime);
    slide.fStart(panelY, OUT_Y, manager.times.fadeTime);
    // Only the target is set here: starting makes fUpdate call loadMenus in the first update after
    // the slide has ended.
    manager.nextScreen = GAME_SCREEN;
    starting = true;
}

float MAHJONG_LEVEL_START_SCREEN::fQuietFor() const {
    const MAHJONG_LEVEL_PLAY* play = manager.play.get();
    if (!play) return KC_APP::FOREVER;
    // A pending start counts as movement, since one more update must come after the slide to
    // switch the screen.
    if (slide.active || veil.active || starting) return 0.0f;
    return play->layout->fEffectsQuietFor();
}

// Nothing is offered during a slide, a fade or a refusal, since fUpdate does not reach the buttons
// then. Otherwise the keys get the one button or the pair, to match what is drawn.
void MAHJONG_LEVEL_START_SCREEN::fFocusOrder(KC_FOCUS_ORDER& order) {
    if (!manager.play || slide.active || starting || refused || manager.screenFade.active) return;
    if (!offerResume) {
        order.fAdd(*startButton);
        return;
    }
    order.fAdd(*continueButton);
    order.fAdd(*startOverButton);
}

int MAHJONG_LEVEL_START_SCREEN::fUpdate() {
    MAHJONG_LEVEL_PLAY* play = manager.play.get();
    if (!play) return 0;
    play->layout->fUpdateEffects();
    veil.fUpdate(gFrameDelta);
    if (slide.active) {
        panelY += slide.fUpdate(gFrameDelta);
        fPlaceButtons();
        return 0;
    }
    if (starting) {
        starting = false;
        manager.loadMenus();
        return 0;
    }
    if (manager.screenFade.active) return 0;
    if (refused) {
        STORE_MESSAGE_BOX& box = *manager.messageBox;
        // A box already hidden counts as answered, so the screen cannot wait for ever on a notice
        // that has gone.
        if (box.fVisible() && box.fUpdate() != STORE_MESSAGE_BOX::OK) return 0;
        box.fHide();
        refused = false;
        manager.nextScreen = manager.fRoute(LEVELS_SCREEN);
        manager.loadMenus();
        return 0;
    }
    if (manager.tutorial && manager.tutorial->fHoldsLevelStart()) return 0;
    const bool enter = gInput && gInput->fReleased(KEY_ENTER), escape = gInput && gInput->fReleased(KEY_ESCAPE);
    if (offerResume) {
        if (continueButton->fUpdate() == KC_PUSH_BUTTON::CLICKED || enter || escape) {
            fStart(true);
        } else if (startOverButton->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
            // A fresh start is a level like any other, on a deal of its own: its panel shows the
            // start button, which starts the clock.
            fPlaySound(manager.sounds, "button_click.ogg");
            // The kept state is not erased yet: fStart(false) does that, so it stays on file until
            // the start button is pressed.
            offerResume = false;
            startButton->fSetState(BUTTON_IDLE);
            play->fStartLevel(manager.currentPack, manager.currentLevel);
            if (manager.tutorial) manager.tutorial->fForLevel(manager.currentPack, manager.currentLevel);
        }
        return 0;
    }
    if (startButton->fUpdate() == KC_PUSH_BUTTON::CLICKED || enter || escape) fStart(false);
    return 0;
}

void MAHJONG_LEVEL_START_SCREEN::fDraw() {
    if (!manager.play) return;
    if (refused) {
        if (manager.screenBack) manager.screenBack->fDraw();
        return;
    }
    // Drawn back to front, so the veil darkens the board but not the panel and its lines.
    manager.play->fDraw();
    if (fAlpha(*manager.darkBack[1]) > 0) manager.darkBack[1]->fDraw();
    const float cx = fWindowWidth() / 2.0f, cy = panelY;
    panel->fDrawAt(cx, cy);
    const float titleY = cy - TITLE_ABOVE;
    if (KC_FONT* title = manager.boldStrokeFont.get())
        title->fDrawTextW(cx, titleY, manager.fText("level_start").c_str());
    KC_FONT* font = manager.boldFont.get();
    for (size_t i = 0; i < lines.size(); ++i) {
        const float y = titleY + FIRST_LINE_BELOW_TITLE + static_cast<float>(i) * LINE_STEP;
        icons[lines[i].icon]->fDrawAt(cx - ICON_LEFT, y, 0.0f, ICON_SCALE);
        marker->fSetFrame(3, 1, 0);
        marker->fDrawAt(cx + MARKER_RIGHT, y);
        if (font) font->fDrawTextW(cx, y, lines[i].text.c_str());
    }
    if (!offerResume) {
        startButton->fDraw();
        return;
    }
    continueButton->fDraw();
    startOverButton->fDraw();
    // The plates' words in the regular font, as the credits plate has them: the bold one fills the
    // plate to its rims.
    if (KC_FONT* words = manager.regularFont.get()) {
        // The font belongs to the manager and is used elsewhere, so its alignment is put back
        // after the two words.
        const int alignment = words->alignment;
        words->fSetAlignment(0);
        for (const auto& [button, key] :
             {std::pair{continueButton.get(), "resume_continue"}, std::pair{startOverButton.get(), "resume_startover"}})
            words->fDrawTextW(button->node->position.x, button->node->position.y + LABEL_DOWN,
                              manager.fText(key).c_str());
        words->fSetAlignment(alignment);
    }
}
