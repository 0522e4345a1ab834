// The play-state record taken from a board and put back onto it, and the undo list built from it:
// one record per move, the level's first state at the front. Resuming a level puts its record back
// onto a fresh deal; an undo puts the record before onto the board at play, with the tiles that come
// back flying to their places; a redo plays an undone pair again or repeats any other move.
#include <algorithm>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/gui/push_button.h"
#include "game/board/layout.h"
#include "game/play/game_panel.h"
#include "game/play/player_profile.h"
#include "game/play/sound_manager.h"

namespace {

// The charges of the player's bonuses as the record has them, with the buttons that follow them:
// the shuffle's inert while it recharges, a bought slot's awake once full.
void fPutCharges(MAHJONG_LAYOUT& b, const MAHJONG_PLAY_STATE& s) {
    if (b.player)
        for (size_t i = 0; i < b.player->bonuses.size() && i < s.bonusCharges.size(); ++i)
            b.player->bonuses[i].charge = std::clamp(s.bonusCharges[i], 0, b.player->bonuses[i].maxCharge);
    if (!b.panel) return;
    if (s.shuffleInert)
        b.panel->bonusButton->fSetState(KOR::BUTTON_INERT);
    else if (b.panel->bonusButton->state == KOR::BUTTON_INERT)
        b.panel->fEnableBonusSlot();
    for (MAHJONG_PANEL_SLOT& slot : b.panel->boughtBonuses) {
        const MAHJONG_BONUS* bonus = b.player ? &b.player->fBonus(static_cast<MAHJONG_BONUS_ID>(slot.id)) : nullptr;
        if (bonus && bonus->charge >= bonus->maxCharge)
            slot.button->fEnable();
        else
            slot.button->fSetState(KOR::BUTTON_INERT);
    }
    b.noMovesButBonus = b.panel->fBonusInPlace() && b.panel->bonusButton->state != KOR::BUTTON_INERT;
}

// The tile starts back to homePos from where it is on its flight's curve (from the curve's end when
// it had left the board).
void fStartReturn(MAHJONG_CHIP* chip) {
    chip->bRemoved = false;
    chip->returning = true;
    chip->flightStart = chip->homePos;
    chip->trailPoints.clear();
    chip->points = 0;
    chip->highlightAlpha = 0;
    chip->fadeActive = false;
}

}  // namespace

MAHJONG_PLAY_STATE MAHJONG_LAYOUT::fCaptureState() const {
    MAHJONG_PLAY_STATE s;
    if (panel) {
        s.score = panel->score;
        s.multiplier = panel->multiplier;
        s.shuffleInert = panel->bonusButton && panel->bonusButton->state == KOR::BUTTON_INERT;
    }
    s.progress = multiplierProgress;
    s.highestMultiplier = highestMultiplier;
    s.elapsed = elapsedTime;
    s.moves = movesMade;
    s.relaxed = relaxedUsed;
    s.hints = aids.hintsTaken;
    if (player)
        for (const MAHJONG_BONUS& bonus : player->bonuses) s.bonusCharges.push_back(bonus.charge);
    std::unordered_map<const MAHJONG_CHIP*, int> rank;
    for (size_t i = 0; i < dealOrder.size(); ++i) rank[dealOrder[i]] = static_cast<int>(i);
    int specialsLeft = 0;
    for (const MAHJONG_CHIP* chip : chips) {
        if (chip->bRemoved) continue;  // taken: flying off
        specialsLeft += chip->isspecial ? 1 : 0;
        const auto it = rank.find(chip);
        s.chips.push_back(
            {chip->dealIndex, chip->type, chip->isspecial, chip->isbonus, it == rank.end() ? -1 : it->second});
    }
    fCanonicalChips(s.chips);
    s.specialsCollected = std::max(0, dealtSpecials - specialsLeft);
    return s;
}

namespace {

// The board's tiles as the record has them. Tiles not in it leave: at once when resuming, flying
// off otherwise. Tiles of it not on the board (or flying off) come back flying (not when resuming:
// a fresh deal holds them all). Where a tile at rest changes its face (a shuffle taken back or
// repeated) the tiles fall in again, as after a shuffle.
void fPutTiles(MAHJONG_LAYOUT& b, const MAHJONG_PLAY_STATE& s, bool resume) {
    std::unordered_map<int, const MAHJONG_STATE_CHIP*> wanted;
    for (const MAHJONG_STATE_CHIP& c : s.chips) wanted[c.index] = &c;
    b.hovered = b.selected = b.hintFirst = b.hintSecond = nullptr;
    const std::vector<MAHJONG_CHIP*> before = b.chips;
    for (MAHJONG_CHIP* chip : before) {
        if (wanted.count(chip->dealIndex)) continue;
        if (resume)
            b.fEraseChip(chip);
        else if (!chip->bRemoved)
            b.fTakeChip(chip);
    }
    bool refaced = false;
    std::vector<std::pair<int, MAHJONG_CHIP*>> order;
    for (const MAHJONG_STATE_CHIP& c : s.chips) {
        MAHJONG_CHIP* chip = b.fChipNumbered(c.index);
        if (!chip && !resume && c.index >= 0 && c.index < static_cast<int>(b.history.places.size())) {
            const MAHJONG_TILE_PLACE& place = b.history.places[static_cast<size_t>(c.index)];
            chip = new MAHJONG_CHIP(b.faceSprite.get(), place.pos, place.level, c.bonus, c.special);
            chip->fixed = place.fixed;
            chip->dealIndex = c.index;
            chip->flightProgress = b.effects.flightDuration;
            chip->pos = b.fScreenToBoard(KOR::KC_VEC2(b.effects.flightEndX, b.effects.flightEndY));
            b.chips.push_back(chip);
            fStartReturn(chip);
        } else if (chip && chip->bRemoved && !resume) {
            fStartReturn(chip);
        } else if (chip && !chip->returning && chip->type != c.type) {
            refaced = true;
        }
        if (!chip) continue;
        chip->type = c.type;
        chip->isspecial = c.special;
        chip->isbonus = c.bonus;
        if (c.order >= 0) order.emplace_back(c.order, chip);
    }
    std::sort(order.begin(), order.end());
    b.dealOrder.clear();
    for (const auto& entry : order) b.dealOrder.push_back(entry.second);
    // The first state's list is in painter's order, and no move changes where a tile lies.
    std::stable_sort(b.chips.begin(), b.chips.end(),
                     [](const MAHJONG_CHIP* x, const MAHJONG_CHIP* y) { return x->dealIndex < y->dealIndex; });
    if (refaced && !resume) {
        for (MAHJONG_CHIP* chip : b.chips)
            if (chip->returning) {
                chip->returning = false;
                chip->pos = chip->homePos;
            }
        b.fStartFallIn(true);
    }
    b.fUpdateFreeFlags();
    b.CalcAvailableMoves();
    b.fIsLevelWon();  // recounts the special tiles left
}

}  // namespace

void MAHJONG_LAYOUT::fResumeState(const MAHJONG_PLAY_STATE& s) {
    fPutTiles(*this, s, true);
    multiplierProgress = s.progress;
    highestMultiplier = s.highestMultiplier;
    elapsedTime = s.elapsed;
    movesMade = s.moves;
    relaxedUsed = s.relaxed;
    aids.hintsTaken = s.hints;
    if (panel) {
        panel->fSetScore(s.score);
        panel->fSetMultiplier(s.multiplier);
    }
    fPutCharges(*this, s);
}

void MAHJONG_LAYOUT::fStartHistory() {
    if (chips.empty() || chips.front()->dealIndex < 0) fNumberTiles();
    startMultiplier = panel ? panel->multiplier : 1;
    startProgress = multiplierProgress;
    history.states.assign(1, fCaptureState());
    history.at = 0;
    fOfferAids();
}

void MAHJONG_LAYOUT::fRecordMove(int kind, const MAHJONG_CHIP* first, const MAHJONG_CHIP* second) {
    if (history.fEmpty()) return;
    history.states.resize(history.at + 1);
    MAHJONG_PLAY_STATE s = fCaptureState();
    s.move = kind;
    s.first = first ? first->dealIndex : -1;
    s.second = second ? second->dealIndex : -1;
    history.states.push_back(std::move(s));
    ++history.at;
}

bool MAHJONG_LAYOUT::fAtRest() const {
    if (history.fEmpty() || !aids.offered || levelCompleted || aids.finishing || fShuffling()) return false;
    if (panel && panel->pauseMenuOpen) return false;
    if (specialView.running || specialView.waiting) return false;
    return std::none_of(chips.begin(), chips.end(), [](const MAHJONG_CHIP* c) { return c->returning; });
}

bool MAHJONG_LAYOUT::fCanUndo() const { return fAtRest() && (history.fCanStepBack() || deleteAnyArmed); }

bool MAHJONG_LAYOUT::fCanRedo() const { return fAtRest() && !deleteAnyArmed && history.fCanStepForward(); }

bool MAHJONG_LAYOUT::fUndo() {
    if (!fCanUndo()) return false;
    // The chisel armed and not used yet is the last step: it is put down, its charge given back.
    if (deleteAnyArmed) {
        deleteAnyArmed = store.deleteAnyPair = false;
        fPutCharges(*this, history.fCurrent());
        if (player) MAHJONG_PLAYER::fAddClamped(player->bonusesUsed, -1);
        KOR::fLog("undo: the chisel is put down");
        return true;
    }
    const MAHJONG_PLAY_STATE& undone = history.fCurrent();
    const MAHJONG_PLAY_STATE& back = history.states[history.at - 1];
    // A pair taken back is no tile removed for the player's totals either.
    if (undone.move == MOVE_PAIR && player) MAHJONG_PLAYER::fAddClamped(player->tilesRemoved, -1);
    fPutTiles(*this, back, false);
    if (panel) {
        panel->fSetScore(back.score);
        panel->fSetMultiplier(startMultiplier);
    }
    multiplierProgress = startProgress;
    idleTime = 0.0f;
    hintTimer = 0.0f;
    fPutCharges(*this, back);
    --history.at;
    KOR::fLogf("undo: back to step %d of %d", static_cast<int>(history.at),
               static_cast<int>(history.states.size()) - 1);
    return true;
}

bool MAHJONG_LAYOUT::fRedo() {
    if (!fCanRedo()) return false;
    const MAHJONG_PLAY_STATE next = history.states[history.at + 1];
    MAHJONG_CHIP* first = next.move == MOVE_PAIR ? fChipNumbered(next.first) : nullptr;
    MAHJONG_CHIP* second = next.move == MOVE_PAIR ? fChipNumbered(next.second) : nullptr;
    if (first && second && fIsLegalPair(first, second)) {
        // Played again: the pair scores at the multiplier of now and counts a move.
        fTakePair(first, second);
        fScorePair(first, second);
    } else {
        fPutTiles(*this, next, false);
        if (panel) panel->fSetScore(next.score);
        fPutCharges(*this, next);
        hintFirst = hintSecond = nullptr;
    }
    ++history.at;
    MAHJONG_PLAY_STATE now = fCaptureState();
    now.move = next.move;
    now.first = next.first;
    now.second = next.second;
    history.states[history.at] = std::move(now);
    KOR::fLogf("redo: step %d of %d", static_cast<int>(history.at), static_cast<int>(history.states.size()) - 1);
    return true;
}
