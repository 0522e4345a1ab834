/*
 * Records a won level, then shows its stars, task results and score on a panel that slides in over
 * the board. fEnter does the recording and starts the slide; fUpdate holds back the star animation
 * and the input until the panel rests. fStartLeaving chooses the next screen and starts the way
 * out, and fUpdate loads the menus once both panel and board have gone. The screen reads the
 * finished level from manager.play throughout, so that must live until then.
 */
#include "game/screens/level_complete_screen.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/push_button.h"
#include "engine/scene/bot_blob.h"
#include "engine/scene/font.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/play/career.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_play.h"
#include "game/screens/level_resume_offer.h"
#include "game/screens/level_tasks.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

// These values index icons, so their order must match the picture names in the constructor.
enum ICON { ICON_SPECIAL, ICON_MOVES, ICON_TIME, ICON_MONEY };
constexpr int SPARKS_PER_STAR = 40;

int fIconOf(int kind) { return kind == TASK_TIME ? ICON_TIME : kind == TASK_MOVES ? ICON_MOVES : ICON_MONEY; }

// Widens byte by byte, which is right for ASCII only: digits, spaces and slashes here. Translated
// words come from manager.fText instead.
std::u16string fAscii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Amber sparks thrown up from the stars and falling back, from gold to a dark ember.
std::unique_ptr<KC_PARTICLE_SYSTEM> fMakeSparks(KC_TEXTURE* texture) {
    KC_PARTICLE spark;
    spark.size = 14.0f;
    spark.lifeTime = 1.3f;
    auto sparks = std::make_unique<KC_PARTICLE_SYSTEM>(texture, &spark);
    sparks->direction = {0.0f, -260.0f, 0.0f};
    sparks->spread = 1.6f * std::numbers::pi_v<float> / 2.0f;
    sparks->acceleration = {0.0f, 320.0f, 0.0f};
    sparks->startColor = KC_COLOR(0xFFFFF2B0u);
    sparks->middleColor = KC_COLOR(0xEEFFB030u);
    // The alpha falls to 0 at the end, so a spark fades out instead of vanishing at once.
    sparks->endColor = KC_COLOR(0x00B04010u);
    sparks->interval = 1e6f;  // bursts only
    return sparks;
}

}  // namespace

MAHJONG_LEVEL_COMPLETE_SCREEN::MAHJONG_LEVEL_COMPLETE_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    fHoldWhileShown(_subscriptions);
    // The button's pictures have a list of their own, which the destructor does not unsubscribe
    // along with the others.
    fHoldWhileShown(_buttonFaces);

    panel = fCentredSprite("FinishPanel_back.png", _subscriptions);
    star = fFrameSprite("FinishStar.png", 2, 1, _subscriptions);
    starGlow = fCentredSprite("FinishStar_glow.png", _subscriptions);
    marker = fFrameSprite("Task_marker.png", 3, 1, _subscriptions);
    const char* const names[] = {"Special_icon.png", "Step_icon.png", "Time_icon.png", "Money_icon.png"};
    for (int i = 0; i < 4; ++i) icons[i] = fCentredSprite(names[i], _subscriptions);
    fHoldFontPage(manager.boldStrokeFont.get(), _subscriptions);  // the level's title
    nextButton =
        std::make_unique<KC_PUSH_BUTTON>(fSubscribe("nextbtn.png", _buttonFaces), nullptr, KC_HIT_SHAPE::RECTANGLE);
    sparks = fMakeSparks(fSubscribe("flash.png", _subscriptions));
}

MAHJONG_LEVEL_COMPLETE_SCREEN::~MAHJONG_LEVEL_COMPLETE_SCREEN() {
    // The pulse points into starNodes and the sprites use the subscribed textures, so both go
    // before what they depend on.
    pulse.reset();
    sparks.reset();
    nextButton.reset();
    panel.reset();
    star.reset();
    starGlow.reset();
    marker.reset();
    for (auto& icon : icons) icon.reset();
    fUnsubscribeAll(_subscriptions);
}

// The button does not follow the panel by itself: call this after every change of panelY, or the
// two drift apart.
void MAHJONG_LEVEL_COMPLETE_SCREEN::fPlaceButton() {
    nextButton->node->fSetPosition(fWindowWidth() / 2.0f + NEXT_RIGHT, panelY + NEXT_BELOW);
}

void MAHJONG_LEVEL_COMPLETE_SCREEN::fBuildPanel() {
    const MAHJONG_LAYOUT& board = *manager.play->layout;
    score = manager.play->panel->fGetScore();
    stars = board.stars;
    lines.clear();
    // specsTotal is what is left of the specials, so the line shows those taken: 6 dealt and 0
    // left give "6 / 6". It is marked as met without a check.
    const int dealt = board.dealtSpecials;
    lines.push_back({manager.fText("task_special") +
                         fAscii(" " + std::to_string(dealt - board.specsTotal) + " / " + std::to_string(dealt)),
                     ICON_SPECIAL, true});
    for (int i = 0; i < 2; ++i) {
        const MAHJONG_TASK& task = board.task[i];
        // Judged before the key is looked up, so a task without a text still decides its star.
        // starLit[0], the win's own star, is not set here.
        const bool met = MAHJONG_LAYOUT::fTaskMet(task, board.movesMade, score, board.elapsedTime);
        // A level relaxed play saved earns the win's star only.
        starLit[i + 1] = met && !board.relaxedUsed;
        const char* key = fTaskKey(task);
        if (!key) continue;
        // The time is cut to a whole number for the text only, 83.9 becoming 83; the task was
        // judged on the uncut value.
        const int achieved = task.kind == TASK_TIME    ? static_cast<int>(board.elapsedTime)
                             : task.kind == TASK_MOVES ? board.movesMade
                                                       : score;
        lines.push_back({manager.fText(key) + fAscii(" " + fTaskValueText(task.kind, achieved) + " / " +
                                                     fTaskValueText(task.kind, task.value)),
                         fIconOf(task.kind), met});
    }
    // The pulse reveals the stars earned one after the other, starting with the win's own.
    pulseStar = 0;
    // At scale 0 fDraw leaves a star out, so an earned one stays hidden until the pulse reaches
    // it.
    for (KC_TRANSFORM& node : starNodes) node.fSetScale(0.0f, 0.0f);
    const MAHJONG_SCREEN_EFFECTS& e = manager.effects;
    pulse = std::make_unique<KC_BOT_BLOB>(&starNodes[0], e.starsDuration, e.starsAmplitude, e.starsFrequency,
                                          e.starsDecay, 0.0f, 1.0f, e.starsDelay, false);
}

// All the results go into the player before fSave, so that one save holds them together. The panel
// is built afterwards from the same finished board.
void MAHJONG_LEVEL_COMPLETE_SCREEN::fEnter(int from) {
    MAHJONG_LEVEL_PLAY& play = *manager.play;
    const int pack = play.pack, level = play.level;
    fForgetUnfinishedLevel(manager);
    if (fRecordLevelEnd(manager.player, pack, level)) manager.career.newlyCompleted.push_back({pack, level});
    // Cleared first, so that a level outside the numbered packs does not show the bests of an
    // earlier win.
    newBest = MAHJONG_NEW_BEST();
    if (pack >= 1 && pack <= MAHJONG_PLAYER::PACKS && level >= 1 && level <= MAHJONG_PLAYER::LEVELS)
        newBest = fRecordWin(manager.player.levelRecords[pack - 1][level - 1],
                             fResultOf(*play.layout, play.panel->fGetScore()));
    manager.player.fSave();
    fBuildPanel();
    leaving = false;
    nextButton->fSetState(BUTTON_IDLE);
    // The panel starts from outside on every entry, and the button is placed there before the
    // first frame is drawn.
    panelY = OUT_Y;
    fPlaceButton();
    veil.fStart(manager.darkBack[1].get(), true, manager.times.fadeTime);
    slide.fStart(panelY, fWindowHeight() / 2.0f, manager.times.fadeTime);
    fLog("LevelComplete end");
}

// Moves the one pulse from star to star and skips those not earned. With stars 0 and 2 lit it runs
// 0, then 2, then ends. Here next == 0 means that no star is left, as star 0 is where the pulse
// begins.
void MAHJONG_LEVEL_COMPLETE_SCREEN::fUpdateStars() {
    if (!pulse) return;
    if (pulse->fAdvance(gFrameDelta) != BOT_FINISHED) return;
    // Fixes the finished stars at full size, whatever scale the pulse ended on. A skipped star is
    // scaled too, but fDraw still leaves it out because it is not lit.
    for (int s = 0; s <= pulseStar; ++s) starNodes[s].fSetScale(1.0f, 1.0f);
    int next = 0;
    if (pulseStar == 0)
        next = starLit[1] ? 1 : starLit[2] ? 2 : 0;
    else if (pulseStar == 1)
        next = starLit[2] ? 2 : 0;
    if (stars >= 3 && sparks && (next == 0 || pulseStar == 2)) {
        // Three stars: sparks fly from the row once the last one has landed.
        sparks->emitting = true;
        const float cx = fWindowWidth() / 2.0f, y = panelY - STARS_ABOVE;
        // The s - 1 gives -1, 0 and 1, one burst at each star: 120 sparks in all.
        for (int s = 0; s < 3; ++s) sparks->fBurst(SPARKS_PER_STAR, cx + static_cast<float>(s - 1) * STAR_STEP, y);
        sparks->emitting = false;
    }
    if (next == 0) {
        // Without a pulse this function returns at once, so the sparks fly only once, and fDraw
        // stops drawing the glow.
        pulse.reset();  // stays on the last star reached
        return;
    }
    pulseStar = next;
    pulse->fRetarget(&starNodes[next]);
}

// Only picks the route and starts the movements. The menus are loaded later by fUpdate, when
// nothing is moving any more.
void MAHJONG_LEVEL_COMPLETE_SCREEN::fStartLeaving() {
    fPlaySound(manager.sounds, "button_click.ogg");
    MAHJONG_LEVEL_PLAY& play = *manager.play;
    const bool lastOfPack = play.level >= MAHJONG_PLAYER::LEVELS;
    // The end comics come only after the last level of the last pack, and only while the player
    // has not seen them. After that the same win leads to the packs, like the last level of any
    // other pack.
    if (lastOfPack && play.pack >= MAHJONG_PLAYER::PACKS && !manager.player.seenEndComics) {
        manager.nextScreen = manager.fRoute(END_COMICS_SCREEN);
    } else if (lastOfPack) {
        manager.career.newlyCompleted.clear();
        manager.nextScreen = manager.fRoute(PACKS_SCREEN);
    } else {
        manager.nextScreen = manager.fRoute(LEVELS_SCREEN);
    }
    veil.fStart(manager.darkBack[1].get(), false, manager.times.fadeTime);
    slide.fStart(panelY, OUT_Y, manager.times.fadeTime);
    play.fSlideAway();
    leaving = true;
}

void MAHJONG_LEVEL_COMPLETE_SCREEN::fFocusOrder(KC_FOCUS_ORDER& order) {
    // The button can take the focus only while the panel rests, the same time in which fUpdate
    // listens to it.
    if (manager.play && !slide.active && !leaving) order.fAdd(*nextButton);
}

int MAHJONG_LEVEL_COMPLETE_SCREEN::fUpdate() {
    MAHJONG_LEVEL_PLAY* play = manager.play.get();
    if (!play) return 0;
    play->fUpdate();  // the won board's effects, and the last taken tiles flying off behind the panel
    veil.fUpdate(gFrameDelta);
    if (sparks) sparks->fUpdate();
    if (slide.active) {
        // The slide returns the step for this frame, not the position, hence the addition.
        panelY += slide.fUpdate(gFrameDelta);
        fPlaceButton();
        // Returning here keeps clicks, keys and the star pulse waiting until the panel has
        // arrived.
        return 0;
    }
    if (leaving) {
        // The panel is already out at this point, but the board may need longer; loading now would
        // cut its movement short.
        if (play->fSlidingAway()) return 0;
        // Cleared before the call, so that the menus are loaded once for each departure.
        leaving = false;
        manager.loadMenus();
        return 0;
    }
    fUpdateStars();
    const bool enter = gInput && gInput->fReleased(KEY_ENTER), escape = gInput && gInput->fReleased(KEY_ESCAPE);
    // The button's update stands first in the condition, so it runs even when a key already
    // decides. Leaving does not wait for the stars to finish.
    if (nextButton->fUpdate() == KC_PUSH_BUTTON::CLICKED || enter || escape) fStartLeaving();
    return 0;
}

// Painted from back to front: the board, the black veil, the panel with its contents, and the
// sparks over everything.
void MAHJONG_LEVEL_COMPLETE_SCREEN::fDraw() {
    if (!manager.play) return;
    manager.play->fDraw();
    if (fAlpha(*manager.darkBack[1]) > 0) manager.darkBack[1]->fDraw();
    const float cx = fWindowWidth() / 2.0f, cy = panelY;
    panel->fDrawAt(cx, cy);
    if (KC_FONT* title = manager.boldStrokeFont.get()) {
        title->fDrawTextW(cx, cy - TITLE_ABOVE, manager.fText("level_end").c_str());
        title->fPrint(cx, cy - SCORE_ABOVE, "%i", score);
    }
    for (int s = 0; s < 3; ++s) {
        const float x = cx + static_cast<float>(s - 1) * STAR_STEP, y = cy - STARS_ABOVE;
        // The unlit star is drawn in all three places first; an earned one then grows over it.
        star->fSetFrame(2, 1, 1);
        star->fDrawAt(x, y);
        const float scale = starNodes[s].scale.x;
        if (!starLit[s] || scale <= 0.0f) continue;
        // The glow goes with the star now pulsing and shares its scale.
        if (s == pulseStar && pulse) starGlow->fDrawAt(x, y, 0.0f, scale);
        star->fSetFrame(2, 1, 0);
        star->fDrawAt(x, y, 0.0f, scale);
    }
    KC_FONT* font = manager.boldFont.get();
    for (size_t i = 0; i < lines.size(); ++i) {
        const float y = cy + FIRST_LINE_BELOW + static_cast<float>(i) * LINE_STEP;
        icons[lines[i].icon]->fDrawAt(cx - ICON_LEFT, y, 0.0f, ICON_SCALE);
        if (font) font->fDrawTextW(cx + TEXT_RIGHT, y, lines[i].text.c_str());
        marker->fSetFrame(3, 1, lines[i].met ? 1 : 2);
        marker->fDrawAt(cx + MARKER_RIGHT, y);
    }
    nextButton->fDraw();
    if (KC_FONT* words = manager.regularFont.get()) {
        std::u16string deal = manager.fText("deal") + fAscii(" " + std::to_string(manager.play->layout->dealSeed));
        if (manager.play->layout->relaxedUsed) deal += u"\n" + manager.fText("relaxed_play");
        // The font belongs to the manager and is used elsewhere, so its alignment is kept here and
        // put back after both texts.
        const int alignment = words->alignment;
        // From the panel's left: the word before the number is as long as its language makes it.
        words->fSetAlignment(7);
        words->fSetColor(fGetConsts()->goldenColor);
        words->fDrawTextW(cx - DEAL_LEFT, cy + NEXT_BELOW, deal.c_str());
        // The best the win beat, the quickest time first, on the other side of the button.
        const char* best = newBest.time ? "new_best_time" : newBest.score ? "new_best_score"
                                                        : newBest.moves ? "new_best_moves" : nullptr;
        // One win can beat several records, but only the first in the order above is named; with
        // none beaten this side stays empty.
        if (best) {
            // Its end against the panel's rim, so that a longer word grows towards the button.
            words->fSetAlignment(8);
            words->fDrawTextW(cx + BEST_END, cy + NEXT_BELOW, manager.fText(best).c_str());
        }
        words->fSetAlignment(alignment);
    }
    if (sparks) sparks->fDraw();
}
