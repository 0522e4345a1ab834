/*
 * Draws the play screen's bars, figures, slots, aids and pause menu, runs the timers of their
 * flashes and turns menu input into one yes or no. The constructor subscribes the pictures and
 * places the widgets; fPlaceSlots and fSetEffects then prepare a game. Each frame fUpdate advances
 * the timers, and fDraw reads them together with slideOffset and the player record. fDraw also
 * moves the slot buttons, so where they lie depends on the last draw. Pictures are counted with
 * the resource loader, and three lists record which subscriptions the destructor has to return.
 */
#include "game/play/game_panel.h"

#include <algorithm>
#include <limits>

#include "engine/core/app.h"
#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/gui/animation_bar.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/push_button.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/play/player_profile.h"

using KOR::KC_GUI_ANIMATION_BAR;
using KOR::KC_PUSH_BUTTON;
using KOR::KC_SPRITE;
using KOR::KC_TEXTURE;

namespace {
// The sheets of both ring bars share this grid: 5 by 7 makes 35 cells, two more than the 33
// frames.
constexpr int BAR_COLUMNS = 5, BAR_ROWS = 7, BAR_FRAMES = 33;
constexpr float SLOT_INSET = 60.0f;  // slot centres lie this far from the picture's sides
constexpr float SLOT_RISE = 70.0f;   // and this far above its bottom
// Further slots stack upwards: below the first one the picture ends.
constexpr float SLOT_SPACING = 90.0f;
constexpr float DIAL_X = 987.0f;
// The dial (66 high) hangs from the right bar with its whole disc in the window.
constexpr float DIAL_Y = 35.0f;
// The boxes' plates fill the upper part of their pictures: the figures sit on the plates' middle.
constexpr float FIGURE_X = 10.0f, FIGURE_Y = -6.0f;
// The scroll, the menu button and the four plates share this x, so they stand in one column.
constexpr float MENU_X = 37.0f;
constexpr float PAUSE_WORD_X = 80.0f;  // the middle of the pause plates' part on the screen
constexpr float PAUSE_WORD_DY = 3.0f;  // the font sets a centred line a little above the middle
// The aids hang between the top bars, centred on the window; the finish plate lies under the board.
constexpr float AIDS_Y = 30.0f, AIDS_APART = 60.0f;
constexpr float PRICE_BELOW = 34.0f;          // the hint's price line under its button
constexpr float PRICE_MESSAGE_BELOW = 90.0f;  // the first hint's sentence under the aids, clear of the price line
constexpr float FINISH_RISE = 27.0f;          // the finish plate's centre above the window's bottom
// The deal's number stands small under the board's right part, clear of the finish plate.
constexpr float DEAL_X = 780.0f, DEAL_RISE = 14.0f;

// Replaces the top byte of the colour and keeps the other three: alpha 127.5 on 0xFFFFFFFF gives
// 0x7FFFFFFF. The clamp matters because a fade's last step can overshoot; 1.04 * 255 is about 265,
// which would not fit the byte.
uint32_t fWithAlpha(uint32_t color, float alpha) {
    alpha = std::clamp(alpha, 0.0f, 255.0f);
    return (static_cast<uint32_t>(alpha) << 24) | (color & 0x00FFFFFF);
}
}  // namespace

// The order of the steps matters: fSetBarY needs the bars, boxes, dial and menu button to exist,
// and fSetMultiplier needs both number strips.
MAHJONG_GAME_PANEL::MAHJONG_GAME_PANEL(MAHJONG_PLAYER* player) {
    (void)player;  // the slots read the player record when drawn
    greenMultiplier = fSprite("Multiplier_green.png");
    bonusBar =
        std::make_unique<KC_GUI_ANIMATION_BAR>(0, fImage("Bonus_progres.png"), BAR_COLUMNS, BAR_ROWS, BAR_FRAMES);
    bonusBar->fSetSize(70, 70);
    fullBonus = fSprite("full_bonus_pbar.png");
    slotsBack = fSprite("Slots_back.png");
    leftBar = fSprite("Left_back.png");
    leftBar->fSetPivot(1);
    rightBar = fSprite("Right_back.png");
    rightBar->fSetPivot(2);
    specialsBox = fSprite("Special_back.png");
    movesBox = fSprite("Step_back.png");
    timeBox = fSprite("Time_back.png");
    scoreBox = fSprite("Money.png");
    numbers = fSprite("Multiplier_numbers.png");
    selectedNumbers = fSprite("Multiplier_numbers_select.png");
    for (KC_SPRITE* strip : {numbers.get(), selectedNumbers.get()}) {
        strip->fSetSize(static_cast<float>(strip->width / MULTIPLIER_FRAMES), static_cast<float>(strip->height));
        strip->fSetPivot(0);
    }
    multiplierDial =
        std::make_unique<KC_GUI_ANIMATION_BAR>(0, fImage("mult_back.png"), BAR_COLUMNS, BAR_ROWS, BAR_FRAMES);
    multiplierDial->fSetSize(66, 66);
    bonusSlotFrame = fSprite("Bonus_Slot1.png");
    skillSlotFrame = fSprite("Skill_Slot1.png");
    // The scroll's picture goes to the pause list and not to _subscriptions, since its
    // subscription comes and goes with the menu.
    menuBack = std::make_unique<KC_SPRITE>(fPausePicture(fImage("Menu_back.png")));
    menuBack->fSetPivot(5);
    menuBack->fSetPosition(MENU_X, 33.0f);
    menuButton = fButton("GUI_menu_button.png", MENU_X, 0.0f);
    replayButton = fButton("Replay.png", MENU_X, 176.0f);
    optionsButton = fButton("Options.png", MENU_X, 132.0f);
    mainMenuButton = fButton("MainMenu.png", MENU_X, 88.0f);
    tutorialsButton = fButton("Tutorials.png", MENU_X, 220.0f);
    // The plates were made by fButton, which records nothing, so their pictures join the pause
    // list here.
    for (KC_PUSH_BUTTON* plate : fPlates()) fPausePicture(plate->sprite->texture);
    // Subscribing has just counted each pause picture once, which is why _pausePicturesHeld starts
    // true. Letting go here matches the closed menu the panel starts with.
    fHoldPausePictures(false);
    fSetBarY(static_cast<float>(fGetConsts()->startOffset));

    fSetMultiplier(1);
    fSetScore(0);
    KOR::fLogf(" score = %d", score);
    KOR::fLogf(" multiplier = %d", multiplier);
    skillIcon = fSprite("Skill3_s.png");
    skillButton = fButton("Skill_01_small.png", 0.0f, 0.0f);
    bonusIcon = fSprite("Bonus1_2s.png");
    bonusButton = fButton("Bonus_01_small.png", 0.0f, 0.0f);
    const float middle = static_cast<float>(fWidth()) / 2.0f;
    undoButton = fButton("Undo_button.png", middle - AIDS_APART, 0.0f);
    redoButton = fButton("Redo_button.png", middle, 0.0f);
    hintButton = fButton("Hint_button.png", middle + AIDS_APART, 0.0f);
    finishButton = fButton("Credits_button.png", middle, static_cast<float>(fHeight()) - FINISH_RISE);
    // The undo, redo and hint buttons did not exist at the first fSetBarY, so the same y is
    // applied again to bring them level with the bars.
    fSetBarY(fBarY());
}

// Returns each recorded subscription once. Members are destroyed after this body has run, so
// widgets that give back their own textures do so later than the lists below.
MAHJONG_GAME_PANEL::~MAHJONG_GAME_PANEL() {
    // Buttons and bars give their own textures back; the sprites' images are returned here.
    boughtBonuses.clear();
    boughtSkills.clear();
    // The pause menu's pictures go back here, held or not: its plates then have none to give.
    fHoldPausePictures(false);
    // A plate still holding its texture would give it back when it is destroyed, a second return
    // for a subscription the pause list has already settled.
    for (KC_PUSH_BUTTON* plate : fPlates()) plate->sprite->fSetTexture(nullptr);
    if (KOR::gLoader)
        for (const auto* list : {&_subscriptions, &_slotSymbols})
            for (KC_TEXTURE* texture : *list) KOR::gLoader->fUnscribeImage(texture);
}

// With a loader each call takes one subscription that somebody must return: fSprite and
// fPausePicture record theirs, buttons and bars return their own. Without a loader the result is
// the default texture, or null when there is no renderer either.
KC_TEXTURE* MAHJONG_GAME_PANEL::fImage(const char* name) {
    if (!KOR::gLoader) return KOR::gRender ? KOR::gRender->defaultTexture : nullptr;
    return KOR::gLoader->fSubscribeImage(name);
}

// Also false for null and when there is no loader, so the lists filled through this test hold only
// textures that may be handed back.
bool MAHJONG_GAME_PANEL::fCounted(const KC_TEXTURE* texture) {
    // The device's stand-in for a missing picture is nobody's subscription.
    return texture && KOR::gLoader && !(KOR::gRender && texture == KOR::gRender->defaultTexture);
}

// Adds one list entry per call, so a picture loaded twice is also returned twice.
std::unique_ptr<KC_SPRITE> MAHJONG_GAME_PANEL::fSprite(const char* name) {
    KC_TEXTURE* texture = fImage(name);
    if (fCounted(texture)) _subscriptions.push_back(texture);
    auto sprite = std::make_unique<KC_SPRITE>(texture);
    sprite->fSetPivot(0);
    return sprite;
}

// Does not record the texture, because the button gives it back itself. The top aids are made with
// y 0 and get their real height from fSetBarY.
std::unique_ptr<KC_PUSH_BUTTON> MAHJONG_GAME_PANEL::fButton(const char* name, float x, float y) {
    auto button = std::make_unique<KC_PUSH_BUTTON>(fImage(name));
    button->node->fSetPosition(x, y);
    return button;
}

// Hands the texture straight back so that the call can wrap the loading of a picture. Unlike
// fSprite's list, this one is subscribed and released repeatedly.
KC_TEXTURE* MAHJONG_GAME_PANEL::fPausePicture(KC_TEXTURE* texture) {
    if (fCounted(texture)) _pausePictures.push_back(texture);
    return texture;
}

// One order serves three uses: the plates' heights (88, 132, 176, 220), the index into pauseWords
// and the order of the keys. Changing it here without the words would label the plates wrongly.
std::array<KC_PUSH_BUTTON*, 4> MAHJONG_GAME_PANEL::fPlates() const {
    return {mainMenuButton.get(), optionsButton.get(), replayButton.get(), tutorialsButton.get()};
}

// The flag keeps the count balanced: asking twice for the same state does nothing, so each picture
// has at most one subscription from this list. Without a loader the flag stays as it was.
void MAHJONG_GAME_PANEL::fHoldPausePictures(bool held) {
    if (held == _pausePicturesHeld || !KOR::gLoader) return;
    _pausePicturesHeld = held;
    for (KC_TEXTURE* texture : _pausePictures)
        held ? KOR::gLoader->fResubscribeImage(texture) : KOR::gLoader->fUnscribeImage(texture);
}

// Opening an open menu or closing a closed one is harmless, as fHoldPausePictures ignores a
// repeated state.
void MAHJONG_GAME_PANEL::fOpenPauseMenu(bool open) {
    pauseMenuOpen = open;
    fHoldPausePictures(open);
}

// Both sizes are read from the application at each call, so positions computed from them follow
// the resolution; 1024 by 768 stands in when there is no application.
int MAHJONG_GAME_PANEL::fWidth() const { return KOR::gApp ? KOR::gApp->resolutionWidth : 1024; }
int MAHJONG_GAME_PANEL::fHeight() const { return KOR::gApp ? KOR::gApp->resolutionHeight : 768; }

// Heights are offsets from the bars' y: with y 0 the boxes lie at 29, the dial at 35 and the aids
// at 30. The aids keep their x and are tested for null because the constructor calls this before
// making them. The finish plate hangs from the window's bottom and does not move.
void MAHJONG_GAME_PANEL::fSetBarY(float y) {
    leftBar->fSetPosition(0.0f, y);
    rightBar->fSetPosition(static_cast<float>(fWidth()), y);
    specialsBox->fSetPosition(140.0f, y + 29.0f);
    movesBox->fSetPosition(288.0f, y + 29.0f);
    timeBox->fSetPosition(734.0f, y + 29.0f);
    scoreBox->fSetPosition(880.0f, y + 29.0f);
    multiplierDial->fSetPosition(DIAL_X, y + DIAL_Y);
    greenMultiplier->fSetPosition(DIAL_X, y + DIAL_Y + 25.0f);
    menuButton->node->fSetPosition(MENU_X, y + 4.0f);
    for (KC_PUSH_BUTTON* aid : {undoButton.get(), redoButton.get(), hintButton.get()})
        if (aid) aid->node->fSetPosition(aid->node->position.x, y + AIDS_Y);
}

// The left bar's own position is the record of the height, so there is no second value to keep in
// step.
float MAHJONG_GAME_PANEL::fBarY() const { return leftBar->node->position.y; }

// The figure is kept as text for fDraw. Writing score directly would leave the old text on the
// screen.
void MAHJONG_GAME_PANEL::fSetScore(int value) {
    score = value;
    scoreText = std::to_string(value);
}

// The strip's frames count from 0, so multiplier 7 shows frame 6. A value such as 25 is still
// stored and returned by fGetMultiplier; only the picture stays behind.
void MAHJONG_GAME_PANEL::fSetMultiplier(int value) {
    multiplier = value <= 0 ? 1 : value;
    if (multiplier > MULTIPLIER_FRAMES) return;
    numbers->fSetFrame(MULTIPLIER_FRAMES, 1, multiplier - 1);
    selectedNumbers->fSetFrame(MULTIPLIER_FRAMES, 1, multiplier - 1);
}

// Clears both timers and the cycle count, so a call during a running flash starts it over from the
// first fade.
void MAHJONG_GAME_PANEL::fRestartMultiplierFlash() {
    flashTimer = holdTimer = 0.0f;
    cycleCounter = 0;
    flashActive = true;
}

void MAHJONG_GAME_PANEL::fEnableBonusSlot() { bonusButton->fEnable(); }

void MAHJONG_GAME_PANEL::fShowBonusReady() {
    bonusReady = true;
    readyTimer = 0.0f;
    readyFlashesDone = 0;
}

// Sets the slots' resting places without the slide. fDraw later rewrites their x from slideOffset
// but leaves y alone, so the height given here lasts.
void MAHJONG_GAME_PANEL::fPlaceSlots() {
    KOR::fLog(std::string(41, '-') + std::string(96, '*'));
    const float y = static_cast<float>(fHeight()) - SLOT_RISE;
    skillButton->node->fSetPosition(SLOT_INSET, y);
    skillIcon->fSetPosition(SLOT_INSET, y);
    bonusButton->node->fSetPosition(static_cast<float>(fWidth()) - SLOT_INSET, y);
    bonusIcon->fSetPosition(static_cast<float>(fWidth()) - SLOT_INSET, y);
}

// In a window 768 high, slot 0 lies at 698, slot 1 at 608 and slot 2 at 518.
float MAHJONG_GAME_PANEL::fSlotY(int i) const {
    return static_cast<float>(fHeight()) - SLOT_RISE - SLOT_SPACING * static_cast<float>(i);
}

// Until this is called the times and counts are zero, and a flash runs through its phases almost
// at once.
void MAHJONG_GAME_PANEL::fSetEffects(const MAHJONG_PANEL_EFFECTS& e) {
    flashFadeTime = e.fadeTime;
    flashHoldTime = e.delayTime;
    flashCycles = e.ciclesCount;
    readyScale = e.incrToScale;
    readyScaleTime = e.scaleDur;
    readyFadeTime = e.fadeDurr;
    readyPause = e.flashDelay;
    readyFlashCount = e.flashCount;
}

void MAHJONG_GAME_PANEL::fSetMultiplierPercent(float percent) { multiplierDial->fSetPercent(percent); }

// The comparison is exact: at width 1024 the icon must stand at 964. It sees the x last written by
// fPlaceSlots or fDraw, so a changed slideOffset counts only after the next draw, and an offset of
// 0.5 is not yet in place.
bool MAHJONG_GAME_PANEL::fBonusInPlace() const {
    return bonusIcon->node->position.x == static_cast<float>(fWidth()) - SLOT_INSET;
}

// Both flashes advance before the input is read, and neither stops the other. Of the buttons, only
// the menu button is polled here.
bool MAHJONG_GAME_PANEL::fUpdate(float frameTime) {
    fUpdateBoughtSlots(frameTime);
    // Stops at zero, which fQuietFor and fDrawAids read as no message.
    hintPriceShown = std::max(0.0f, hintPriceShown - frameTime);
    if (bonusReady) {
        readyTimer += frameTime;
        if (readyTimer >= readyScaleTime + readyFadeTime + readyPause) {
            readyTimer = 0.0f;
            // The growing phase sets only the scale and the fading phase only the colour. Without
            // this reset the next flash would grow with the faded alpha of the last one.
            fullBonus->fSetScale(1.0f);
            fullBonus->fSetColor(0xFFFFFFFF);
            // The count is raised before the test: with readyFlashCount 3 the third finished cycle
            // ends the flash, and a count of 0 still plays one.
            if (++readyFlashesDone >= readyFlashCount) bonusReady = false;
        }
    }
    // Four phases share two timers that are not reset in between, hence the doubled limits. With
    // fade 0.2 and hold 0.1: fade in until t passes 0.2, stay lit until h reaches 0.1, fade out
    // until t passes 0.4, stay dark until h reaches 0.2.
    if (flashActive) {
        const float f = flashFadeTime, d = flashHoldTime;
        float& t = flashTimer;
        float& h = holdTimer;
        const uint32_t color = greenMultiplier->fGetCornerColor(0);
        if (t <= f) {
            t += frameTime;
            // A fade time of 0 goes straight to full alpha instead of dividing by zero.
            greenMultiplier->fSetColor(fWithAlpha(color, f > 0.0f ? t / f * 255.0f : 255.0f));
        } else if (h < d) {
            h += frameTime;
        } else if (t <= 2.0f * f) {
            t += frameTime;
            greenMultiplier->fSetColor(fWithAlpha(color, std::max(0.0f, 1.0f - (t - f) / f) * 255.0f));
        } else if (h < 2.0f * d) {
            h += frameTime;
        } else if (cycleCounter < flashCycles - 1) {
            // With flashCycles 3 the counter goes through 0, 1 and 2, which makes three flashes; 0
            // or 1 gives a single one.
            ++cycleCounter;
            t = h = 0.0f;
        } else {
            flashActive = false;
        }
    }
    // The button is updated in its own statement, so its state advances even in a frame where a
    // key already answers.
    const bool clicked = menuButton->fUpdate() == KC_PUSH_BUTTON::CLICKED;
    const bool escape =
        KOR::gInput && (KOR::gInput->fReleased(KOR::KEY_ESCAPE) || KOR::gInput->fReleased(KOR::KEY_PAD_START));
    return clicked || escape;
}

// The dark and lit holds of a flash count as running too, so the answer stays 0 until the last
// cycle ends. Bought skills are not asked, since the ready flash belongs to bonuses.
float MAHJONG_GAME_PANEL::fQuietFor() const {
    bool flashing = bonusReady || flashActive;
    for (const MAHJONG_PANEL_SLOT& slot : boughtBonuses) flashing = flashing || slot.ready;
    if (flashing) return 0.0f;
    // The hint's price goes away by itself.
    return hintPriceShown > 0.0f ? hintPriceShown : std::numeric_limits<float>::infinity();
}

// Later pictures cover earlier ones: bars and boxes, figures, slots, charge ring, flash, then the
// menu button and aids. Without a font the figures are left out; without a player record each side
// shows one slot frame and the charge ring keeps its last fill.
void MAHJONG_GAME_PANEL::fDraw(KOR::KC_FONT* font, int movesMade, const std::string& timeText, int specialsLeft,
                               const MAHJONG_PLAYER* playerRecord) {
    const float w = static_cast<float>(fWidth()), h = static_cast<float>(fHeight());
    leftBar->fDraw();
    rightBar->fDraw();
    timeBox->fDraw();
    scoreBox->fDraw();
    multiplierDial->fDraw();
    movesBox->fDraw();
    specialsBox->fDraw();

    if (font) {
        font->fSetColor(fGetConsts()->moneyColor);
        auto textAt = [font](const KC_SPRITE& box, const char* text) {
            font->fDrawText(box.node->position.x + FIGURE_X, box.node->position.y + FIGURE_Y, text);
        };
        textAt(*scoreBox, scoreText.c_str());
        textAt(*movesBox, std::to_string(movesMade).c_str());
        textAt(*timeBox, timeText.c_str());
        textAt(*specialsBox, std::to_string(specialsLeft).c_str());
    }

    // The flash lights the number up and fades back to it: the plain number is always under it, so
    // the multiplier stays readable through the flash's dark holds.
    const float dialX = multiplierDial->node.position.x + 2.0f, dialY = multiplierDial->node.position.y - 2.0f;
    numbers->fDrawAt(dialX, dialY);
    if (flashActive) {
        // greenMultiplier carries the flash's colour: fUpdate fades its alpha, and here that
        // colour is passed to the lit number instead of drawing the sprite itself.
        selectedNumbers->fSetColor(greenMultiplier->fGetCornerColor(0));
        selectedNumbers->fDrawAt(dialX, dialY);
    }

    // The slots' background, once as it is and once mirrored on the other side.
    slotsBack->fSetUV(0.0f, 0.0f, 1.0f, 1.0f);
    slotsBack->fSetPivot(3);
    slotsBack->fDrawAt(-slideOffset, h + 150.0f);
    slotsBack->fSetUV(1.0f, 0.0f, 0.0f, 1.0f);
    slotsBack->fSetPivot(4);
    slotsBack->fDrawAt(w + slideOffset, h + 150.0f);

    // The sides slide in opposite directions. At width 1024 and the starting offset of 300 the
    // skill slot lies at -240 and the bonus slot at 1264, both outside the window; at offset 0
    // they rest at 60 and 964.
    const float skillX = SLOT_INSET - slideOffset, bonusX = w - SLOT_INSET + slideOffset;
    const int abilitySlots = playerRecord ? playerRecord->abilitySlots : 1;
    const int bonusSlots = playerRecord ? playerRecord->bonusSlots : 1;
    for (int i = 0; i < abilitySlots; ++i) skillSlotFrame->fDrawAt(skillX, fSlotY(i));
    for (int i = 0; i < bonusSlots; ++i) bonusSlotFrame->fDrawAt(bonusX, fSlotY(i));

    // The buttons move along with their icons, so clicks land where the slot is seen.
    skillButton->node->position.x = skillX;
    skillIcon->node->position.x = skillX;
    bonusButton->node->position.x = bonusX;
    bonusIcon->node->position.x = bonusX;
    skillButton->fDraw();
    skillIcon->fDraw();
    bonusButton->fDraw();
    bonusIcon->fDraw();

    const float barY = bonusButton->node->position.y;
    bonusBar->fSetPosition(bonusX, barY);
    if (playerRecord) {
        const MAHJONG_BONUS& shuffle = playerRecord->fBonus(BONUS_SHUFFLE);
        // A charge of 3 out of 4 fills 75 percent; a bonus without a maximum shows an empty ring
        // instead of dividing by zero.
        bonusBar->fSetPercent(shuffle.maxCharge > 0 ? 100.0f * static_cast<float>(shuffle.charge) / shuffle.maxCharge
                                                    : 0.0f);
    }
    bonusBar->fDraw();

    if (bonusReady) fDrawFullFlash(bonusX, barY, readyTimer);
    fDrawBoughtSlots(playerRecord, skillX, bonusX);
    menuButton->fDraw();
    fDrawAids();
}

void MAHJONG_GAME_PANEL::fSetAidWords(const MAHJONG_AID_WORDS& words) { aidWords = words; }

// The label is joined in at this moment, so fSetAidWords has to come first; words set later do not
// reach the line until the next call. Copying char by char is enough because the number holds
// plain digits.
void MAHJONG_GAME_PANEL::fSetDealNumber(uint32_t seed) {
    const std::string number = std::to_string(seed);
    dealLine = aidWords.deal + u" " + std::u16string(number.begin(), number.end());
}

void MAHJONG_GAME_PANEL::fShowHintPrice() { hintPriceShown = HINT_PRICE_SECONDS; }

// Leaves the font golden and relies on the alignment already set, so the caller saves and restores
// both.
void MAHJONG_GAME_PANEL::fDrawWords(const std::u16string& text, float x, float y) {
    if (!pauseFont || text.empty()) return;
    const uint32_t golden = fGetConsts()->goldenColor;
    // Four dark copies a pixel off each way, then the words.
    for (const auto& [dx, dy] : {std::pair{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {0.0f, 1.0f}}) {
        // The mask keeps the golden colour's alpha and blackens the rest, so the edge is as opaque
        // as the words.
        pauseFont->fSetColor(golden & 0xFF000000u);
        pauseFont->fDrawTextW(x + dx, y + dy, text.c_str());
    }
    pauseFont->fSetColor(golden);
    pauseFont->fDrawTextW(x, y, text.c_str());
}

// The buttons are drawn even without a font; only the words need one.
void MAHJONG_GAME_PANEL::fDrawAids() {
    undoButton->fDraw();
    redoButton->fDraw();
    hintButton->fDraw();
    if (finishShown) finishButton->fDraw();
    if (!pauseFont) return;
    // The font is shared with other text, so its alignment and colour are remembered here and put
    // back at the end.
    const int alignment = pauseFont->alignment;
    const uint32_t color = pauseFont->pageSprite->fGetCornerColor(0);
    pauseFont->fSetAlignment(0);
    const KOR::KC_VEC3& hint = hintButton->node->position;
    // Placed from the button's own position, so the price slides in with the bars.
    fDrawWords(aidWords.priceLine, hint.x, hint.y + PRICE_BELOW);
    if (hintPriceShown > 0.0f)
        fDrawWords(aidWords.priceMessage, static_cast<float>(fWidth()) / 2.0f, fBarY() + PRICE_MESSAGE_BELOW);
    if (finishShown) {
        pauseFont->fSetColor(fGetConsts()->goldenColor);
        pauseFont->fDrawTextW(finishButton->node->position.x, finishButton->node->position.y, aidWords.finish.c_str());
    }
    if (!dealCovered) fDrawWords(dealLine, DEAL_X, static_cast<float>(fHeight()) - DEAL_RISE);
    pauseFont->fSetAlignment(alignment);
    pauseFont->fSetColor(color);
}

void MAHJONG_GAME_PANEL::fDrawFullFlash(float x, float y, float t) {
    const float sd = readyScaleTime, fd = readyFadeTime, s = readyScale;
    if (t <= sd)
        fullBonus->fSetScale(s + t / (sd * (s + 1.0f)));
    else if (t <= sd + fd)
        fullBonus->fSetColor(fWithAlpha(0xFFFFFFFF, (1.0f - (t - sd) / fd) * 255.0f));
    fullBonus->fSetPosition(x, y);
    fullBonus->fDraw();
}

// A null font is accepted: plates and aids are then drawn without words. The words must come in
// the order of fPlates.
void MAHJONG_GAME_PANEL::fSetPauseWords(KOR::KC_FONT* font, const std::array<std::u16string, 4>& words) {
    pauseFont = font;
    pauseWords = words;
}

// Does not look at pauseMenuOpen. The caller decides when to draw, after fOpenPauseMenu(true) has
// taken hold of the pictures.
void MAHJONG_GAME_PANEL::fDrawPauseMenu() {
    menuBack->fDraw();
    menuButton->fDraw();
    for (KC_PUSH_BUTTON* plate : fPlates()) plate->fDraw();
    if (!pauseFont) return;
    const int alignment = pauseFont->alignment;
    const uint32_t color = pauseFont->pageSprite->fGetCornerColor(0);
    pauseFont->fSetAlignment(0);
    pauseFont->fSetColor(fGetConsts()->goldenColor);
    const std::array<KC_PUSH_BUTTON*, 4> plates = fPlates();
    for (size_t i = 0; i < plates.size(); ++i)
        pauseFont->fDrawTextW(PAUSE_WORD_X, plates[i]->node->position.y + PAUSE_WORD_DY, pauseWords[i].c_str());
    pauseFont->fSetAlignment(alignment);
    pauseFont->fSetColor(color);
}

// With the menu open the list ends at the plates, so keys cannot reach what lies behind it.
void MAHJONG_GAME_PANEL::fFocusOrder(KOR::KC_FOCUS_ORDER& order) {
    if (pauseMenuOpen) {
        for (KC_PUSH_BUTTON* plate : fPlates()) order.fAdd(*plate);
        return;
    }
    order.fAdd(*menuButton);
    std::vector<KC_PUSH_BUTTON*> buttons{undoButton.get(), redoButton.get(), hintButton.get()};
    if (finishShown) buttons.push_back(finishButton.get());
    buttons.push_back(skillButton.get());
    buttons.push_back(bonusButton.get());
    for (MAHJONG_PANEL_SLOT& slot : boughtBonuses)
        if (slot.button) buttons.push_back(slot.button.get());
    // A button that takes no clicks now, such as an uncharged bonus, is passed over, so the focus
    // does not stop on it.
    for (KC_PUSH_BUTTON* button : buttons)
        if (button->fTakesClicks()) order.fAdd(*button);
}
