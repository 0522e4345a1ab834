#include "game/screens/tutorial.h"

#include <cmath>
#include <string>

#include "engine/core/app.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/gui/animation_bar.h"
#include "engine/gui/button_face.h"
#include "engine/gui/push_button.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/board/motion.h"
#include "game/board/tile_metrics.h"
#include "game/board/tile_types.h"
#include "game/play/bonus_ids.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_play.h"
#include "game/screens/level_start_screen.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

constexpr uint32_t BAND_COLOR = 0x7FFFFFFFu, WHITE = 0xFFFFFFFFu;
constexpr float TASKS_ANGLE = 2.355f, SLOT_ANGLE = 3.6633334f, QUARTER = 1.57f;
constexpr int PULSE_STEPS = 4;                // alpha levels of each half of the frame's pulse, after the first
constexpr uint32_t FRAME_LEAST_ALPHA = 0x70;  // the pulse dims the frame, it never hides it
constexpr int CLEARING_SEARCH = 20000;        // positions a search for a clearing of level 1 may try
constexpr float DIAL_ARROW_OFFSET = 24.0f;    // the multiplier's arrow ends at the dial's lower-left rim
enum PIVOT { CENTRE = 0, TOP_LEFT = 1 };

bool fOfKind(const MAHJONG_CHIP* chip, MAHJONG_TUTORIAL::KIND kind) {
    switch (kind) {
    case MAHJONG_TUTORIAL::SEASON: return fIsSeason(chip->type);
    case MAHJONG_TUTORIAL::FLOWER: return fIsFlower(chip->type);
    case MAHJONG_TUTORIAL::BONUS: return chip->isbonus;
    case MAHJONG_TUTORIAL::SPECIAL: return chip->isspecial;
    default: return true;
    }
}

// The kind of pair each message marks.
MAHJONG_TUTORIAL::KIND fKindOf(int message) {
    switch (message) {
    case 5: return MAHJONG_TUTORIAL::SEASON;
    case 6: return MAHJONG_TUTORIAL::FLOWER;
    case 8: return MAHJONG_TUTORIAL::BONUS;
    case 9: return MAHJONG_TUTORIAL::SPECIAL;
    default: return MAHJONG_TUTORIAL::ANY;
    }
}

bool fMarksPair(int message) {
    return message == 2 || message == 4 || message == 5 || message == 6 || message == 8 || message == 9;
}
// These messages are followed by the next one as soon as the band is out of sight.
bool fGoesOnByItself(int message) {
    return message == 1 || message == 2 || message == 3 || message == 6 || message > 8;
}
// After these the next message waits for a taken pair with its kind of pair on the board.
bool fWaitsForPair(int message) { return message == 4 || message == 5 || message == 7 || message == 8; }

}  // namespace

MAHJONG_TUTORIAL::MAHJONG_TUTORIAL(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    band = fCentredSprite("black_mask.png", _subscriptions);
    const float lineHeight = manager.regularFont ? static_cast<float>(manager.regularFont->lineHeight) : 0.0f;
    band->fSetSize(static_cast<float>(fWindowWidth()), BAND_LINES * lineHeight);
    band->fSetPivot(CENTRE);
    band->fSetColor(BAND_COLOR);
    arrow = std::make_unique<KC_SPRITE>(fSubscribe("arrow_tutorial.png", _subscriptions));
    arrow->fSetPivot(TOP_LEFT);
    frame = std::make_unique<KC_SPRITE>(fSubscribe("board.png", _subscriptions));
    flicker.steps = PULSE_STEPS;
    bandY = fWindowH() + PARKED_BELOW;
}

MAHJONG_TUTORIAL::~MAHJONG_TUTORIAL() {
    band.reset();
    arrow.reset();
    frame.reset();
    fUnsubscribeAll(_subscriptions);
}

float MAHJONG_TUTORIAL::fWindowH() { return static_cast<float>(fWindowHeight()); }

MAHJONG_LAYOUT* MAHJONG_TUTORIAL::fBoard() const { return manager.play ? manager.play->layout.get() : nullptr; }

void MAHJONG_TUTORIAL::fForLevel(int pack, int level) {
    active = pack == 1 && level == 1 && manager.player.tutorialShow && manager.play;
    due = false;
    // While it teaches, the board gives only what each message asks for: no undo, hint or finish.
    if (MAHJONG_LAYOUT* board = fBoard()) board->aids.offered = !active;
    if (!active) return;
    message = 0;
    arrows.clear();
    frames.clear();
    slide.running = false;
    bandY = fWindowH() + PARKED_BELOW;
    // The frame goes round a whole tile, body and face, with a margin on every side.
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    frame->fSetSize(static_cast<float>(m.sizeX + 3 * m.layer_offsetX),
                    static_cast<float>(m.sizeY + 4 * m.layer_offsetY));
    frame->fSetPivot(TOP_LEFT);
    // The shuffle is taught later: until then it starts empty and cannot be clicked.
    manager.player.fBonus(BONUS_SHUFFLE).charge = 0;
    manager.play->panel->bonusButton->fSetState(BUTTON_INERT);
}

void MAHJONG_TUTORIAL::fSlideBand(float target) {
    slide = BAND_SLIDE{true, gMotion.fTime(manager.times.fadeTime), 0.0f, bandY, target};
}

void MAHJONG_TUTORIAL::fHideBand() {
    if (active && fBandShown() && !slide.running) fSlideBand(fWindowH() + PARKED_BELOW);
}

void MAHJONG_TUTORIAL::fEnd() {
    active = false;
    if (MAHJONG_LAYOUT* board = fBoard()) board->aids.offered = true;
    arrows.clear();
    frames.clear();
    manager.player.tutorialShow = false;
    fLog("player->tutorial_show= 0");
    // Kept at once: a player who leaves now is not taught the same level again.
    manager.player.fSave();
}

void MAHJONG_TUTORIAL::fBlockAllTiles() {
    MAHJONG_LAYOUT* board = fBoard();
    if (!board) return;
    for (MAHJONG_CHIP* chip : board->chips) chip->bFreee = false;
    // A tile the player had selected before the message is no part of its lesson.
    board->selected = nullptr;
}

bool MAHJONG_TUTORIAL::fOnBoard(KIND kind) const {
    const MAHJONG_LAYOUT* board = fBoard();
    if (!board) return false;
    for (const MAHJONG_CHIP* chip : board->chips)
        if (!chip->bRemoved && fOfKind(chip, kind)) return true;
    return false;
}

bool MAHJONG_TUTORIAL::fFindPair(KIND kind, MAHJONG_CHIP*& first, MAHJONG_CHIP*& second, bool onlyLastTile) const {
    const MAHJONG_LAYOUT* board = fBoard();
    if (!board) return false;
    const std::vector<MAHJONG_CHIP*>& chips = board->chips;
    // Seasons and flowers are taught as two different faces that still pair.
    const bool different = kind == SEASON || kind == FLOWER;
    // A marked pair is the only move the player is given, so it must not be the one that leaves a
    // board nobody can clear: the first pair that keeps it clearable is marked, when the board is
    // clearable at all.
    const bool choose = !onlyLastTile && board->fSolvable(CLEARING_SEARCH);
    bool found = false;
    for (auto a = chips.rbegin(); a != chips.rend(); ++a) {
        if (!(*a)->bFreee || (*a)->bRemoved || !fOfKind(*a, kind)) continue;
        for (auto b = chips.rbegin(); b != chips.rend(); ++b) {
            if (*b == *a || !(*b)->bFreee || (*b)->bRemoved || (*a)->fSamePlace(**b) ||
                !typesMatch((*a)->type, (*b)->type))
                continue;
            if (different && (*a)->type == (*b)->type) continue;
            if (!found) first = *a, second = *b, found = true;
            if (!choose) return true;
            if (board->fSolvable(CLEARING_SEARCH, *a, *b)) {
                first = *a;
                second = *b;
                return true;
            }
        }
        if (onlyLastTile) return false;
    }
    return found;
}

void MAHJONG_TUTORIAL::fMarkPair(MAHJONG_CHIP* first, MAHJONG_CHIP* second) {
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    // Where the tiles are drawn: a board of large tiles is zoomed, and the frames with it.
    const MAHJONG_LAYOUT* board = fBoard();
    frameZoom = board ? board->zoom : 1.0f;
    for (const MAHJONG_CHIP* chip : {first, second}) {
        arrows.push_back(board ? board->fBoardToScreen(chip->fFacePosition(m)) : chip->fFacePosition(m));
        // Centred on the whole tile: from the body's lower-left to the face's upper-right.
        const KC_VEC2 body = chip->fBodyPosition(m);
        const KC_VEC2 middle(body.x + m.layer_offsetX / 2.0f, body.y - m.layer_offsetY / 2.0f);
        const KC_VEC2 c = board ? board->fBoardToScreen(middle) : middle;
        frames.push_back(
            {std::floor(c.x - frame->width * frameZoom / 2.0f), std::floor(c.y - frame->height * frameZoom / 2.0f)});
    }
    // Only this pair can be taken while the message waits.
    fBlockAllTiles();
    first->bFreee = second->bFreee = true;
    // Where the two tiles are clicked, in game coordinates: for whoever follows the log.
    const KC_VEC2 a = first->fBodyPosition(m), b = second->fBodyPosition(m);
    fLogf("tut_pair= %d %d %d %d", static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x),
          static_cast<int>(b.y));
}

bool MAHJONG_TUTORIAL::fTilesFlying() const {
    if (const MAHJONG_LAYOUT* board = fBoard())
        for (const MAHJONG_CHIP* chip : board->chips)
            if (chip->bRemoved) return true;
    return false;
}

void MAHJONG_TUTORIAL::fNextMessage() {
    if (!active || slide.running || bandY < fWindowH()) return;
    // A message holds the board still: it comes once the taken tiles have flown off, or the count of
    // moves made when they land would see only the tiles it leaves free.
    due = fTilesFlying();
    if (due) return;
    ++message;
    fLog("tut_curr_msg= " + std::to_string(message));
    arrows.clear();
    frames.clear();
    if (message > MESSAGES) {
        fEnd();
        return;
    }
    const float w = static_cast<float>(fWindowWidth()), h = fWindowH();
    MAHJONG_LAYOUT* board = fBoard();
    MAHJONG_GAME_PANEL* panel = manager.play ? manager.play->panel.get() : nullptr;
    if (message == 1) {
        const auto* start = static_cast<const MAHJONG_LEVEL_START_SCREEN*>(manager.fScreen(LEVEL_START_SCREEN));
        arrows.push_back({w / 2.0f - TASKS_ARROW_LEFT, start ? start->fPanelY() : h / 2.0f});
    } else if (fMarksPair(message)) {
        MAHJONG_CHIP *first = nullptr, *second = nullptr;
        // Without such a pair the message is shown without arrows and every tile stays as it was.
        if (fFindPair(fKindOf(message), first, second, false)) fMarkPair(first, second);
        flicker.fStartPulse(frame.get(), false, fGetConsts()->tutorialFlickering);
    } else if (message == 3) {
        arrows.push_back({SLOT_ARROW_INSET, h - SLOT_ARROW_RISE});
        fBlockAllTiles();
    } else if (message == 7) {
        MAHJONG_BONUS& shuffle = manager.player.fBonus(BONUS_SHUFFLE);
        shuffle.charge = shuffle.maxCharge;
        if (panel) {
            panel->fShowBonusReady();
            panel->bonusButton->fSetState(BUTTON_IDLE);
            if (board) board->noMovesButBonus = panel->fBonusInPlace();
        }
        arrows.push_back({w - SLOT_ARROW_INSET, h - SLOT_ARROW_RISE});
        fBlockAllTiles();
    } else if (message == MESSAGES && panel) {
        const KC_VEC3& dial = panel->multiplierDial->node.position;
        arrows.push_back({dial.x - DIAL_ARROW_OFFSET, dial.y + DIAL_ARROW_OFFSET});
    }
    fSlideBand(SHOWN_AT * h);
}

void MAHJONG_TUTORIAL::fStep() {
    if (!active) return;
    const float dt = gFrameDelta;
    if (slide.running) {
        if (dt < slide.duration) slide.elapsed += dt;
        if (slide.elapsed >= slide.duration) {
            slide.elapsed = slide.duration;
            slide.running = false;
        }
        const float share = slide.duration > 0.0f ? slide.elapsed / slide.duration : 1.0f;
        bandY = slide.start + (slide.target - slide.start) * share;
    }
    // The frame pulses for as long as the tutorial runs.
    flicker.fUpdate(dt);
    if (!flicker.active && flicker.target)
        flicker.fStartPulse(frame.get(), !flicker.fadeIn, fGetConsts()->tutorialFlickering);
    // The multiplier is taught with a pair that raises it.
    MAHJONG_LAYOUT* board = fBoard();
    if (message == 9 && board && board->panel)
        board->multiplierProgress = board->panel->multiplier * board->balance.multiStep;
    if (!slide.running && bandY > fWindowH() && (due || fGoesOnByItself(message))) fNextMessage();
}

float MAHJONG_TUTORIAL::fQuietFor() const {
    if (!active) return KC_APP::FOREVER;
    if (slide.running || (bandY > fWindowH() && (due || fGoesOnByItself(message)))) return 0.0f;
    // A pulse that has run its course starts again in the next step.
    return flicker.active || !flicker.target ? flicker.fNextChangeIn() : 0.0f;
}

void MAHJONG_TUTORIAL::fBoardResult(int result) {
    if (!active) return;
    MAHJONG_LAYOUT* board = fBoard();
    if (!board) return;
    if (result == BOARD_LEVEL_WON) {
        // A level won before the last message still ends the tutorial: its player can play.
        fEnd();
        return;
    }
    if ((result == BOARD_DARK_TILES && message == 3) || (result == BOARD_SHUFFLE_USED && message == 7)) {
        fHideBand();
        board->fUpdateFreeFlags();
        board->CalcAvailableMoves();
        return;
    }
    if (result != BOARD_PAIR_TAKEN) return;
    fHideBand();
    while (fWaitsForPair(message)) {
        const KIND next = fKindOf(message + 1);
        // Every tile of that kind is gone (the player took them unasked): that message is passed over.
        if (!fOnBoard(next)) {
            ++message;
            continue;
        }
        MAHJONG_CHIP *first = nullptr, *second = nullptr;
        if (fFindPair(next, first, second, true)) fNextMessage();
        break;
    }
}

bool MAHJONG_TUTORIAL::fHoldsLevelStart() {
    if (!active) return false;
    if (message == 0) fNextMessage();
    return slide.running;
}

float MAHJONG_TUTORIAL::fArrowAngle(const KC_VEC2& point) const {
    if (message == 1) return TASKS_ANGLE;
    if (message == 3 || message == 7) return SLOT_ANGLE;
    if (message == MESSAGES) return QUARTER;
    if (fMarksPair(message)) return point.x < fWindowWidth() / 2.0f ? QUARTER : 0.0f;
    return 0.0f;
}

void MAHJONG_TUTORIAL::fDrawBand() {
    if (active && fBandShown()) band->fDrawAt(fWindowWidth() / 2.0f, bandY);
}

void MAHJONG_TUTORIAL::fDraw() {
    if (!active || message <= 0 || !fBandShown()) return;
    const uint32_t pulse = frame->fGetCornerColor(0);
    const uint32_t alpha = FRAME_LEAST_ALPHA + (pulse >> 24) * (0xFF - FRAME_LEAST_ALPHA) / 0xFF;
    frame->fSetColor((alpha << 24) | (pulse & 0x00FFFFFF));
    for (const KC_VEC2& place : frames) frame->fDrawAt(place.x, place.y, 0.0f, frameZoom);
    frame->fSetColor(pulse);
    for (const KC_VEC2& point : arrows) arrow->fDrawAt(point.x, point.y, fArrowAngle(point));
    KC_FONT* font = manager.regularFont.get();
    if (!font) return;
    // Another screen may have left the font aligned otherwise: the message is centred on the band.
    // The font centres a text of several lines half a line above the point it is given, which would
    // lift a message's first line off the band.
    font->fSetAlignment(CENTRE);
    font->fSetColor(WHITE);
    font->fDrawTextW(fWindowWidth() / 2.0f, std::floor(bandY + static_cast<float>(font->lineHeight) / 2.0f),
                     manager.fText("tut" + std::to_string(message)).c_str());
    font->fSetColor(fGetConsts()->goldenColor);
}
