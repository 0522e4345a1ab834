// The rules of one frame of play: the pause menu, the slots, the debug keys, the timers, taking
// tiles with their scoring and multiplier, the bonuses, the win and loss, and the level's end.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/gui/push_button.h"
#include "game/board/layout.h"
#include "game/board/motion.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/play/player_profile.h"
#include "game/play/sound_manager.h"
#include "game/play/store_catalogue.h"

using KOR::KC_PUSH_BUTTON;

namespace {

void fPlay(MAHJONG_LAYOUT& b, const char* name) {
    if (b.sounds) b.sounds->fPlay(name);
}

bool fReleased(int key) { return KOR::gInput && KOR::gInput->fReleased(key); }

// Without a panel the multiplier counts as 1, so the sums that use it still work.
int fMultiplier(const MAHJONG_LAYOUT& b) { return b.panel ? b.panel->multiplier : 1; }

void fAddScore(MAHJONG_LAYOUT& b, int points) {
    if (b.panel) b.panel->fSetScore(b.panel->score + points);
}

int fScore(const MAHJONG_LAYOUT& b) { return b.panel ? b.panel->score : 0; }

// The shuffle can be used: the panel has slid in and its bonus button is not inert.
void fRefreshNoMovesButBonus(MAHJONG_LAYOUT& b) {
    b.noMovesButBonus = b.panel && b.panel->fBonusInPlace() && b.panel->bonusButton->state != KOR::BUTTON_INERT;
}

// Fills the bonuses marked recover to the top in one go; the others keep their charge.
void fRechargeRecovering(MAHJONG_LAYOUT& b) {
    if (!b.player) return;
    for (MAHJONG_BONUS& bonus : b.player->bonuses)
        if (bonus.recover) bonus.charge = bonus.maxCharge;
}

void fMultiplierUp(MAHJONG_LAYOUT& b) {
    if (!b.panel) return;
    b.panel->fSetMultiplier(b.panel->multiplier + 1);
    b.panel->fRestartMultiplierFlash();
    // The sound is kept for a new record of this board: climbing back to a multiplier reached
    // before is silent.
    if (b.panel->multiplier > b.highestMultiplier) {
        b.highestMultiplier = b.panel->multiplier;
        fPlay(b, "inc_multiplier.ogg");
    }
}

}  // namespace

// Both tiles must be non-null. The points use the multiplier as it stood before this pair, since
// fMultiplierUp comes later.
void MAHJONG_LAYOUT::fScorePair(MAHJONG_CHIP* first, MAHJONG_CHIP* second) {
    MAHJONG_LAYOUT& b = *this;
    const bool special = first->isspecial && second->isspecial;
    // The special price needs both tiles to be special. With scoreFactor 1, scorePair 10 and
    // multiplier 3 the pair brings 30.
    const int points = b.scoreFactor * (special ? b.balance.scorePairSpec : b.balance.scorePair) * fMultiplier(b);
    fAddScore(b, points);
    b.multiplierProgress += b.balance.multiPair;
    b.idleTime = 0.0f;
    // Progress adds up over the level and is not reset by a rise: with multiStep 10, multiplier 1
    // rises at 10 and multiplier 2 at 20. One pair raises it by one step at most.
    if (b.multiplierProgress >= fMultiplier(b) * b.balance.multiStep) fMultiplierUp(b);
    if (first->isbonus || second->isbonus) fRechargeRecovering(b);
    second->points = points;
    // The shuffle recharges only after it was used, or while the panel is still sliding in.
    if (b.panel && b.player && (b.panel->bonusButton->state == KOR::BUTTON_INERT || !b.panel->fBonusInPlace())) {
        MAHJONG_BONUS& shuffle = b.player->fBonus(BONUS_SHUFFLE);
        if (shuffle.charge < shuffle.maxCharge) ++shuffle.charge;
        // Tested apart from the increment, so a shuffle that a bonus tile has just filled through
        // fRechargeRecovering wakes up here too.
        if (shuffle.charge >= shuffle.maxCharge) {
            b.panel->fShowBonusReady();
            b.panel->bonusButton->fSetState(KOR::BUTTON_IDLE);
            // Must follow the change of the button's state, because the flag is worked out from
            // that state.
            fRefreshNoMovesButBonus(b);
            fPlay(b, "bonus_ready.ogg");
        }
    }
    b.fChargeBoughtBonuses();
    if (b.player) MAHJONG_PLAYER::fAddClamped(b.player->tilesRemoved, 1);
}

namespace {

// One tile taken by delete-any.
void fScoreSingle(MAHJONG_LAYOUT& b, MAHJONG_CHIP* chip) {
    // A single tile scores a flat amount, without scoreFactor or multiplier. Its progress counts,
    // but the threshold is tested in fScorePair, so a rise it has earned comes with the next pair.
    fAddScore(b, chip->isspecial ? b.balance.scoreOneSpec : b.balance.scoreOne);
    chip->points = b.balance.multiBonus;
    b.multiplierProgress += b.balance.multiBonus;
    b.idleTime = 0.0f;
}

// The chisel's second tile: one of the clicked tile's kind that keeps the board clearable.
void fTakeChiselPartner(MAHJONG_LAYOUT& b, MAHJONG_CHIP* clicked) {
    b.store.deleteAnyPair = false;
    MAHJONG_CHIP* partner = b.fDeleteAnyPartner(clicked);
    if (!partner) return;
    b.fTakeChip(partner);
    fScoreSingle(b, partner);
    b.fUpdateFreeFlags();
}

void fToggleDarkOverlay(MAHJONG_LAYOUT& b, bool fadeIn) {
    b.fStartOverlayFade(b.darkOverlay.get(), b.effects.darkenDuration, fadeIn);
}

// The pause menu's buttons; nothing else runs while it is open.
int fUpdatePauseMenu(MAHJONG_LAYOUT& b) {
    MAHJONG_GAME_PANEL& p = *b.panel;
    if (p.replayButton->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        fPlay(b, "button_click.ogg");
        // Replay leaves the overlay's fade to the restart that follows, without the menu's close.
        p.fOpenPauseMenu(false);
        p.menuButton->fSetState(KOR::BUTTON_IDLE);
        b.fStartOverlayFade(b.pauseOverlay, gMotion.fTime(fGetConsts()->pauseFade), false);
        return BOARD_MENU_REPLAY;
    }
    const std::pair<KC_PUSH_BUTTON*, int> closing[] = {
        {p.mainMenuButton.get(), BOARD_QUIT},
        {p.optionsButton.get(), BOARD_MENU_OPTIONS},
        {p.tutorialsButton.get(), BOARD_MENU_TUTORIALS},
    };
    for (const auto& [button, code] : closing)
        if (button->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
            fPlay(b, "button_click.ogg");
            b.fSetPaused(false);
            return code;
        }
    // A click beside the buttons closes the menu, and so do Escape and a controller's Start, as
    // they opened it.
    if (fReleased(KOR::KEY_LEFT_BUTTON) || fReleased(KOR::KEY_ESCAPE) || fReleased(KOR::KEY_PAD_START))
        b.fSetPaused(false);
    return BOARD_NOTHING;
}

void fEraseSpecials(MAHJONG_LAYOUT& b) {
    // The specials are gathered first because fEraseChip takes tiles out of chips, which must not
    // happen while that list is being walked.
    std::vector<MAHJONG_CHIP*> specials;
    std::copy_if(b.chips.begin(), b.chips.end(), std::back_inserter(specials),
                 [](const MAHJONG_CHIP* c) { return c->isspecial; });
    for (MAHJONG_CHIP* chip : specials) b.fEraseChip(chip);
}

// The keys behind the cheat flag; returns 100503 when key U won the level.
int fDebugKeys(MAHJONG_LAYOUT& b) {
    if (!fGetConsts()->cheats || !KOR::gInput) return BOARD_NOTHING;
    if (fReleased('U')) {
        KOR::fLog("win right now");
        fEraseSpecials(b);
        b.fUpdateFreeFlags();
        b.CalcAvailableMoves();
        // The levelCompleted test keeps a second press from completing, and paying for, the same
        // level again.
        if (!b.levelCompleted && b.fIsLevelWon()) {
            b.fCompleteLevel();
            return BOARD_LEVEL_WON;
        }
    }
    if (fReleased('R')) {
        KOR::fLog("R - set up effects ");
        b.fLoadEffects();
    }
    if (fReleased('D')) {
        KOR::fLog("D - delete any chip");
        // Arms a single take: deleteAnyPair is not set here, so no partner follows as it does with
        // the bonus.
        b.deleteAnyArmed = true;
    }
    if (fReleased('T')) {
        KOR::fLog("T -  plus 1 minute ");
        b.elapsedTime += 60.0f;
    }
    if (fReleased('S')) {
        KOR::fLog("S - show special chips ");
        b.fStartSpecialView();
    }
    if (fReleased(KOR::KEY_HOME)) {
        KOR::fLog("F1 - moves made ++ ");
        ++b.movesMade;
    }
    if (fReleased(KOR::KEY_END)) {
        KOR::fLog("F2 - moves made -- ");
        --b.movesMade;
    }
    if (fReleased('B')) {
        fRechargeRecovering(b);
        if (b.panel) b.panel->fEnableBonusSlot();
    }
    if (fReleased('Q')) {
        const bool old = b.darkTiles;
        // Changes this board's flag alone; the skill button also writes the choice to the
        // profile's tilesShadowing.
        b.darkTiles = !old;
        KOR::fLogf("darken tiles %d", old ? 1 : 0);
        // The overlay follows the new state, as the skill slot's does.
        fToggleDarkOverlay(b, b.darkTiles);
    }
    // The all-clickable bonus has no control on the board yet; this key stands in for it.
    if (fReleased('A')) {
        KOR::fLog("A - take all clickable");
        b.fTakeAllClickable();
    }
    if (fReleased('E')) {
        fPlay(b, "inc_multiplier.ogg");
        if (b.panel) b.panel->fRestartMultiplierFlash();
    }
    if (fReleased('F')) {
        fPlay(b, "bonus_ready.ogg");
        if (b.player)
            for (MAHJONG_BONUS& bonus : b.player->bonuses) {
                bonus.charge = bonus.maxCharge;
                if (b.panel) {
                    b.panel->fShowBonusReady();
                    b.panel->fEnableBonusSlot();
                }
            }
    }
    return BOARD_NOTHING;
}

std::string fTwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The whole seconds the clock shows: the time text and the level's time at its end both count
// these, so a level never ends a second later than the clock said.
int fClockSeconds(float elapsed) { return static_cast<int>(elapsed); }
}  // namespace

int MAHJONG_LAYOUT::fUpdateGame() {
    if (editorMode) return BOARD_NOTHING;  // the editor runs its own update
    if (panel && panel->pauseMenuOpen) return fUpdatePauseMenu(*this);
    // A shuffle's new deal is a move of the undo list, whichever way the shuffle came.
    if (dealtAgain) {
        dealtAgain = false;
        fRecordMove(MOVE_SHUFFLE);
    }
    // While a shuffle carries the tiles away and back, or undone tiles fly back, the player waits,
    // and so do the clock and the multiplier; the tiles taken before fly on.
    const bool returning = std::any_of(chips.begin(), chips.end(), [](const MAHJONG_CHIP* c) { return c->returning; });
    if (fShuffling() || returning) return fUpdateFlights() ? BOARD_LEVEL_WON : BOARD_NOTHING;
    // Escape lets go of a selected tile first; with none it opens the pause menu.
    fLetGoByKey();

    if (panel) {
        if (panel->bonusButton->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
            hintFirst = hintSecond = nullptr;
            hintTimer = 0.0f;
            panel->bonusButton->fSetState(KOR::BUTTON_INERT);
            if (fUseBonus(BONUS_SHUFFLE)) return BOARD_SHUFFLE_USED;
        }
        if (panel->skillButton->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
            bool& on = player ? player->tilesShadowing : darkTiles;
            on = !on;
            darkTiles = on;
            KOR::fLogf("darken tiles %d", on ? 1 : 0);
            fToggleDarkOverlay(*this, on);
            return BOARD_DARK_TILES;
        }
        if (MAHJONG_PANEL_SLOT* slot = panel->fClickedBoughtBonus()) {
            fPlay(*this, "button_click.ogg");
            // Every bonus used reports as the shuffle does, so the bonus trophies count it.
            if (fUseBoughtBonus(slot->id)) {
                // The harvest took its tiles and the lantern showed the board: each a step to undo.
                // The chisel's step comes with its tile, the shuffle's with its deal.
                if (slot->id == BONUS_TAKE_ALL) fRecordMove(MOVE_TILES);
                if (slot->id == BONUS_SHOW_SPECIALS) fRecordMove(MOVE_BONUS);
                return BOARD_SHUFFLE_USED;
            }
        }
        if (fCancelDeleteAny()) return BOARD_NOTHING;
    }
    if (const int code = fUpdateAids()) return code;
    if (panel) {
        panel->fSetEffects(panelEffects);
        if (panel->fUpdate(KOR::gFrameDelta)) {
            fPlay(*this, "button_click.ogg");
            fSetPaused(true);
        }
    }

    if (const int code = fDebugKeys(*this)) return code;
    // The lantern's view holds the board until the player clicks: the clock waits with it.
    if (!specialView.running && !specialView.waiting) fUpdateTimers();
    if (fUpdateFlights()) return BOARD_LEVEL_WON;
    // While the rest is being taken the player's clicks wait.
    if (aids.finishing) return BOARD_NOTHING;

    // The armed chisel can still free a board without a move.
    if (chips.empty() || availableMoves > 0 || deleteAnyArmed) {
        const int taken = fHoverAndClick();
        if (taken == 1 && takenFirst && takenSecond) {
            fScorePair(takenFirst, takenSecond);
            fRecordMove(MOVE_PAIR, takenFirst, takenSecond);
            return BOARD_PAIR_TAKEN;
        }
        if (taken == 2 && takenFirst) {
            fScoreSingle(*this, takenFirst);
            if (store.deleteAnyPair) fTakeChiselPartner(*this, takenFirst);
            fRecordMove(MOVE_TILES);
        }
        if (panel && balance.multiStep > 0) {
            const int m = panel->multiplier;
            panel->fSetMultiplierPercent(static_cast<float>((1 - m) * balance.multiStep + multiplierProgress) /
                                         static_cast<float>(balance.multiStep) * 100.0f);
        }
        return BOARD_NOTHING;
    }
    // No pair is left, but the keys can still go from the board to the panel's buttons.
    fBoardKeys();
    // Read the shuffle's state afresh: one ready since the deal was never refreshed
    // into the flag, and losing with a usable shuffle in the slot would be wrong. A shuffle deals
    // pairs only where two tiles are left to deal.
    fRefreshNoMovesButBonus(*this);
    if (noMovesButBonus && fShuffleCanPair()) return BOARD_NO_MOVES_BONUS;
    // Relaxed play never loses a board it can deal again: the shuffle is free, the level's stars not.
    if (player && player->relaxedPlay && fShuffleCanPair()) return BOARD_NO_MOVES_RELAXED;
    KOR::fLog("THIS IS THE END!!!!!!!!!");
    return BOARD_LOST;
}

int MAHJONG_LAYOUT::fPlayPair(MAHJONG_CHIP* first, MAHJONG_CHIP* second) {
    fTakePair(first, second);
    fScorePair(first, second);
    fRecordMove(MOVE_PAIR, first, second);
    return BOARD_PAIR_TAKEN;
}

void MAHJONG_LAYOUT::fShuffleForFree() {
    KOR::fLog("relaxed play: the stuck board is shuffled for free");
    relaxedUsed = true;
    hintFirst = hintSecond = nullptr;
    hintTimer = 0.0f;
    fStartShuffle();
    fTossChips();
    fPlay(*this, "use_bonus_shuffle.ogg");
}

bool MAHJONG_LAYOUT::fUpdateFlights() {
    bool erased = false, landed = false;
    for (size_t i = 0; i < chips.size();) {
        MAHJONG_CHIP* chip = chips[i];
        const bool returning = chip->returning;
        if (!fUpdateChipEffects(chip)) {
            landed = landed || (returning && !chip->returning);
            ++i;
            continue;
        }
        fEraseChip(chip);
        erased = true;
        if (!levelCompleted && fIsLevelWon()) {
            fCompleteLevel();
            return true;
        }
    }
    // Any tile gone changes what can be taken, whether it went with a partner or alone; a tile
    // back in its place covers and blocks again.
    if (landed) fUpdateFreeFlags();
    if (erased || landed) CalcAvailableMoves();
    return false;
}

void MAHJONG_LAYOUT::fUpdateTimers() {
    const float dt = KOR::gFrameDelta;
    elapsedTime += dt;
    const int seconds = fClockSeconds(elapsedTime);
    timeText = fTwoDigits(seconds / 60) + ":" + fTwoDigits(seconds % 60);
    if (hintInterval > 0.0f) {
        hintTimer += dt;
        if (hintTimer >= hintInterval) {
            hintTimer = 0.0f;
            fFindHint();
        }
    }
    idleTime += dt;
    if (idleTime >= static_cast<float>(balance.multiDecayTime) / 10.0f) {
        const int m = fMultiplier(*this);
        if (multiplierProgress > (m - 1) * balance.multiStep)
            --multiplierProgress;
        else if (m > 1 && panel)
            panel->fSetMultiplier(m - 1);
        idleTime = 0.0f;
    }
}

// More than a question: it also stores the number of specials left in specsTotal. Tiles marked
// bRemoved but still flying off are not counted, so the level can be won before they have all
// left.
bool MAHJONG_LAYOUT::fIsLevelWon() {
    specsTotal = static_cast<int>(
        std::count_if(chips.begin(), chips.end(), [](const MAHJONG_CHIP* c) { return c->isspecial && !c->bRemoved; }));
    return specsTotal < 1 || chips.empty();
}

void MAHJONG_LAYOUT::fCompleteLevel() {
    levelCompleted = true;
    fAddScore(*this, static_cast<int>(chips.size()) * balance.scoreEndLevel);
    const int score = fScore(*this);
    // A level played outside the career (a designer's, a friend's) pays nothing into the profile.
    MAHJONG_PLAYER* const player = careerLevel ? this->player : nullptr;
    if (player) {
        MAHJONG_PLAYER::fAddClamped(player->money, score);
        MAHJONG_PLAYER::fAddClamped(player->totalScore, score);
    }
    elapsedTime = static_cast<float>(fClockSeconds(elapsedTime));
    stars = 1;
    for (const MAHJONG_TASK& t : task)
        if (fTaskMet(t, movesMade, score, elapsedTime)) ++stars;
    // A level relaxed play saved from its loss is won, for the win's own star only.
    if (relaxedUsed) stars = 1;
    const bool known =
        packId >= 1 && packId <= MAHJONG_PLAYER::PACKS && levelId >= 1 && levelId <= MAHJONG_PLAYER::LEVELS;
    if (player && known) {
        int& best = player->levels[packId - 1][levelId - 1];
        if (best < 0) best = 0;
        if (stars > best) {
            // The scholar ability in a slot makes new stars worth more.
            const int scholar = fSlottedAbility(*player, ABILITY_XP_MULTIPLIER);
            const int percent =
                scholar > 0 ? balance.starXpPercent[std::min(scholar, MAHJONG_BALANCE::STORE_LEVELS) - 1] : 0;
            player->XP +=
                static_cast<float>(stars - best) * (percent > 0 ? static_cast<float>(percent) / 100.0f : 1.0f);
            best = stars;
        }
    }
    fPlay(*this, stars >= 3 ? "level_excellent.ogg" : stars == 2 ? "level_good.ogg" : "level_normal.ogg");
    char xp[32];
    std::snprintf(xp, sizeof xp, "%g", player ? static_cast<double>(player->XP) : 0.0);
    KOR::fLog("You gain " + std::to_string(stars) + " star(s)! " + xp);
    if (player) player->fSave();
}

bool MAHJONG_LAYOUT::fTaskMet(const MAHJONG_TASK& t, int moves, int score, float seconds) {
    // A value of 0 marks an empty task, which earns no star; without this test a money task of 0
    // would be met by any score.
    if (t.value == 0) return false;
    // Moves and time are upper limits and money a lower one; hitting the value exactly counts as
    // met.
    return (t.kind == TASK_MOVES && moves <= t.value) || (t.kind == TASK_MONEY && score >= t.value) ||
           (t.kind == TASK_TIME && seconds <= static_cast<float>(t.value));
}

bool MAHJONG_LAYOUT::fUseBonus(int id) {
    bool used = false;
    if (player) {
        auto it = std::find_if(player->bonuses.begin(), player->bonuses.end(),
                               [id](const MAHJONG_BONUS& b) { return b.id == id; });
        if (it != player->bonuses.end()) {
            const int current = it->charge, maximum = it->maxCharge;
            it->charge = 0;
            if (current == maximum) {
                KOR::fLogf("do bonus %d", id);
                MAHJONG_PLAYER::fAddClamped(player->bonusesUsed, 1);
                used = true;
                switch (id) {
                case BONUS_SHUFFLE:
                    fStartShuffle();
                    fTossChips();
                    fPlay(*this, "use_bonus_shuffle.ogg");
                    break;
                case BONUS_TAKE_ALL: fTakeAllClickable(); break;
                case BONUS_DELETE_ANY: deleteAnyArmed = store.deleteAnyPair = true; break;
                case BONUS_SHOW_SPECIALS: fStartSpecialView(); break;
                default: used = false; break;
                }
            }
        }
    }
    fRefreshNoMovesButBonus(*this);
    return used;
}

void MAHJONG_LAYOUT::fSetPaused(bool open) {
    if (panel) {
        panel->fOpenPauseMenu(open);
        panel->menuButton->fSetState(open ? 3 : 0);
    }
    fStartOverlayFade(pauseOverlay, gMotion.fTime(fGetConsts()->pauseFade), open);
}

// Pairs each free tile with the first later one that matches: of three alike, two go and the third
// stays. The free flags are refreshed after the loop, so tiles uncovered by this pass are left for
// the player.
void MAHJONG_LAYOUT::fTakeAllClickable() {
    int taken = 0;
    for (size_t i = 0; i < chips.size(); ++i) {
        MAHJONG_CHIP* a = chips[i];
        // The bRemoved tests here and below keep a tile already taken in this pass from being
        // paired again.
        if (!a->bFreee || a->bRemoved) continue;
        for (size_t j = i + 1; j < chips.size(); ++j) {
            MAHJONG_CHIP* b = chips[j];
            if (!b->bFreee || b->bRemoved || a->fSamePlace(*b) || !typesMatch(a->type, b->type)) continue;
            fTakeChip(a);
            fTakeChip(b);
            a->points = b->points = balance.scoreAllClickable;
            fPlay(*this, "tile_collapse.ogg");
            taken += 2;
            break;
        }
    }
    // A selected or hovered tile may be among those taken; dropping the pointers keeps later
    // clicks from working with a tile that is leaving.
    if (selected && selected->bRemoved) selected = nullptr;
    if (hovered && hovered->bRemoved) hovered = nullptr;
    fIsLevelWon();  // recounts specsTotal for the panel
    // Each tile pays the flat amount, without the multiplier: two pairs pay four times
    // scoreAllClickable.
    fAddScore(*this, taken * balance.scoreAllClickable);
    fUpdateFreeFlags();
    // The win itself is reported by fUpdateGame when the first of these tiles has flown off:
    // completing here as well would pay the level twice.
}
