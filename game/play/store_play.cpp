// What the store's bonuses and abilities do on the board: the bought slots' bonuses charge with
// taken pairs and are used by a click (take every free pair, remove a clicked tile with a partner,
// show the special tiles); the abilities in the slots raise the starting multiplier, darken the
// tiles that cannot be taken more deeply and show a free pair after a while without one.
#include <algorithm>
#include <cmath>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/key_codes.h"
#include "engine/core/log.h"
#include "engine/gui/button_face.h"
#include "engine/gui/push_button.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/play/player_profile.h"
#include "game/play/sound_manager.h"
#include "game/play/store_catalogue.h"

using KOR::KC_SPRITE;
using KOR::KC_TEXTURE;

namespace {
constexpr uint32_t CHISEL_TINT = 0xFFFF8060;  // the chisel's mark glows red over its tile
constexpr int HINT_BLINK_STEPS = 4;           // alpha levels of each half of the hint frames' blink

// The seconds each alpha level of the hint frames' blink lasts.
float fHintBlinkStep() { return std::max(0.05f, fGetConsts()->abilityTipFlickering) / HINT_BLINK_STEPS; }

// The balance value of improvement level `level` (1..4; other levels take the nearest).
int fByLevel(const int (&values)[MAHJONG_BALANCE::STORE_LEVELS], int level) {
    return values[std::clamp(level, 1, MAHJONG_BALANCE::STORE_LEVELS) - 1];
}

MAHJONG_BONUS* fBonus(MAHJONG_PLAYER* player, int id) {
    if (!player) return nullptr;
    auto it = std::find_if(player->bonuses.begin(), player->bonuses.end(),
                           [id](const MAHJONG_BONUS& b) { return b.id == id; });
    return it == player->bonuses.end() ? nullptr : &*it;
}

std::unique_ptr<KC_SPRITE> fMark(const std::string& name, std::vector<KC_TEXTURE*>& subscriptions) {
    KC_TEXTURE* texture = KOR::gLoader ? KOR::gLoader->fSubscribeImage(name.c_str()) : nullptr;
    if (texture && !(KOR::gRender && texture == KOR::gRender->defaultTexture)) subscriptions.push_back(texture);
    auto sprite = std::make_unique<KC_SPRITE>(texture);
    sprite->fSetPivot(0);
    return sprite;
}
}  // namespace

void MAHJONG_LAYOUT::fStartStoreItems() {
    deleteAnyArmed = store.deleteAnyPair = false;
    hintInterval = 0.0f;
    hintTimer = 0.0f;
    store.darkAlpha = 255;
    if (!player) return;
    for (MAHJONG_BONUS& bonus : player->bonuses) {
        if (bonus.id < 1 || bonus.id > 4) continue;
        const int charge = fByLevel(balance.bonusCharge[bonus.id - 1], bonus.improvement);
        if (charge > 0) bonus.maxCharge = charge;
        bonus.charge = bonus.maxCharge;
    }
    if (panel) {
        panel->fBuildBoughtSlots(*player);
        // A bought slot's bonus is earned on the board: it starts empty.
        for (MAHJONG_PANEL_SLOT& slot : panel->boughtBonuses)
            if (MAHJONG_BONUS* bonus = fBonus(player, slot.id)) bonus->charge = 0;
    }

    if (const int level = fSlottedAbility(*player, ABILITY_START_MULTIPLIER); level > 0 && panel) {
        const int start = std::max(1, fByLevel(balance.startMultiplier, level));
        panel->fSetMultiplier(start);
        highestMultiplier = start;
        // The step's bar starts full, so the bought multiplier drains as an earned one does before
        // it drops a step (at the bar's start it would drop at the first decay, within a second).
        multiplierProgress = start * balance.multiStep;
        KOR::fLogf("start multiplier %d", start);
    }
    if (const int level = fSlottedAbility(*player, ABILITY_FADE_UNABLE);
        level > 0 && fByLevel(balance.darkAlpha, level) > 0)
        store.darkAlpha = std::clamp(fByLevel(balance.darkAlpha, level), 0, 255);
    if (const int level = fSlottedAbility(*player, ABILITY_TIP); level > 0) {
        const MAHJONG_CONSTS& c = *fGetConsts();
        const float pauses[] = {c.abilityTipLvl1, c.abilityTipLvl2, c.abilityTipLvl3, c.abilityTipLvl4};
        hintInterval = pauses[std::clamp(level, 1, 4) - 1];
    }
    if (!store.hintFrame) store.hintFrame = fMark("board.png", subscriptions);
    if (!store.chiselMark)
        store.chiselMark = fMark(fStoreLabelPicture(STORE_BONUS, BONUS_DELETE_ANY, 1), subscriptions);
}

void MAHJONG_LAYOUT::fChargeBoughtBonuses() {
    // A pair taken ends the idle wait of the hint ability.
    hintTimer = 0.0f;
    if (!panel || !player) return;
    for (MAHJONG_PANEL_SLOT& slot : panel->boughtBonuses) {
        MAHJONG_BONUS* bonus = fBonus(player, slot.id);
        if (!bonus || bonus->charge >= bonus->maxCharge) continue;
        if (++bonus->charge < bonus->maxCharge) continue;
        panel->fShowBoughtReady(slot);
        if (sounds) sounds->fPlay("bonus_ready.ogg");
    }
}

bool MAHJONG_LAYOUT::fUseBoughtBonus(int id) {
    hintFirst = hintSecond = nullptr;
    hintTimer = 0.0f;
    MAHJONG_PANEL_SLOT* slot = panel ? panel->fBoughtBonus(id) : nullptr;
    if (slot) slot->button->fSetState(KOR::BUTTON_INERT);
    return fUseBonus(id);
}

bool MAHJONG_LAYOUT::fCancelDeleteAny() {
    if (!store.deleteAnyPair || !deleteAnyArmed || !KOR::gInput || !KOR::gInput->fReleased(KOR::KEY_ESCAPE))
        return false;
    deleteAnyArmed = store.deleteAnyPair = false;
    KOR::fLog("delete any cancelled");
    // Nothing was removed, so the use does not count and the charge comes back.
    if (MAHJONG_BONUS* bonus = fBonus(player, BONUS_DELETE_ANY)) {
        bonus->charge = bonus->maxCharge;
        MAHJONG_PLAYER::fAddClamped(player->bonusesUsed, -1);
    }
    if (MAHJONG_PANEL_SLOT* slot = panel ? panel->fBoughtBonus(BONUS_DELETE_ANY) : nullptr) slot->button->fEnable();
    return true;
}

bool MAHJONG_LAYOUT::fHintShown() const {
    return store.hintFrame && hintFirst && hintSecond && !hintFirst->bRemoved && !hintSecond->bRemoved;
}

float MAHJONG_LAYOUT::fHintBlinkNextIn() const {
    // The blink clock moves on as the frame is drawn, a frame after the update that asks.
    const float step = fHintBlinkStep();
    return step - std::fmod(store.hintBlink + KOR::gFrameDelta, step);
}

void MAHJONG_LAYOUT::fDrawStoreMarks() {
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    auto at = [&m](const MAHJONG_CHIP* chip, KC_SPRITE& sprite) {
        const KOR::KC_VEC2 face = chip->fFacePosition(m);
        sprite.fDrawAt(face.x, face.y);
    };
    if (fHintShown()) {
        store.hintBlink += KOR::gFrameDelta;
        // In steps, as the tutorial's frame pulses: between two steps nothing needs drawing.
        // A clock set to a whole number of steps (a hint asked for) stands on that step.
        const int step = static_cast<int>(store.hintBlink / fHintBlinkStep() + 1e-3f) % (2 * HINT_BLINK_STEPS);
        const float alpha =
            static_cast<float>(step <= HINT_BLINK_STEPS ? step : 2 * HINT_BLINK_STEPS - step) / HINT_BLINK_STEPS;
        store.hintFrame->fSetColor((static_cast<uint32_t>(alpha * 255.0f) << 24) | 0x00FFFFFF);
        at(hintFirst, *store.hintFrame);
        at(hintSecond, *store.hintFrame);
    }
    if (store.chiselMark && store.deleteAnyPair && deleteAnyArmed && hovered && !hovered->bRemoved) {
        store.chiselMark->fSetColor(CHISEL_TINT);
        at(hovered, *store.chiselMark);
    }
}
