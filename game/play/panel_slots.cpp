// The game panel's slots bought in the store: slots 2 and 3 of each side, above the first. A bonus
// there shows its symbol on a button with its charge ring; the button wakes when the bonus is
// charged and flashes like the shuffle's. An ability there shows its symbol; it works by itself.
#include <algorithm>

#include "engine/core/globals.h"
#include "engine/gui/animation_bar.h"
#include "engine/gui/button_face.h"
#include "engine/gui/push_button.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/sprite.h"
#include "game/play/game_panel.h"
#include "game/play/player_profile.h"
#include "game/play/store_catalogue.h"

using KOR::KC_GUI_ANIMATION_BAR;
using KOR::KC_PUSH_BUTTON;
using KOR::KC_SPRITE;
using KOR::KC_TEXTURE;

namespace {
constexpr float SYMBOL_SIZE = 40.0f;  // the symbols sit on the slot buttons like the first slots' icons
constexpr int BAR_COLUMNS = 5, BAR_ROWS = 7, BAR_FRAMES = 33, BAR_SIZE = 70;

// Looks the bonus up by id rather than by position and gives null both without a player and for an
// id the profile lacks, so a caller must be ready for null.
const MAHJONG_BONUS* fBonus(const MAHJONG_PLAYER* player, int id) {
    if (!player) return nullptr;
    for (const MAHJONG_BONUS& bonus : player->bonuses)
        if (bonus.id == id) return &bonus;
    return nullptr;
}

// Without a loader the picture falls back to the renderer's default texture, or to null when there
// is no renderer either.
KC_TEXTURE* fLoad(const std::string& name) {
    if (!KOR::gLoader) return KOR::gRender ? KOR::gRender->defaultTexture : nullptr;
    return KOR::gLoader->fSubscribeImage(name.c_str());
}
}  // namespace

// Can be run again whenever the slots change: it drops the old slots, returns their symbol
// textures and builds anew from the profile. Pointers handed out by fBoughtBonus or
// fClickedBoughtBonus do not survive this call.
void MAHJONG_GAME_PANEL::fBuildBoughtSlots(const MAHJONG_PLAYER& player) {
    boughtBonuses.clear();
    boughtSkills.clear();
    // The sprites were cleared just above, so no icon still shows a texture when its subscription
    // is given back.
    if (KOR::gLoader)
        for (KC_TEXTURE* texture : _slotSymbols) KOR::gLoader->fUnscribeImage(texture);
    _slotSymbols.clear();
    fRegisterStorePacks();
    auto symbol = [this](int type, int id, int level) {
        KC_TEXTURE* texture = fLoad(fStoreLabelPicture(type, id, level));
        // The default texture is kept out of _slotSymbols, because the next rebuild would
        // otherwise unsubscribe a texture the loader was never asked for.
        if (texture && KOR::gLoader && !(KOR::gRender && texture == KOR::gRender->defaultTexture))
            _slotSymbols.push_back(texture);
        auto icon = std::make_unique<KC_SPRITE>(texture);
        icon->fSetSize(SYMBOL_SIZE, SYMBOL_SIZE);
        icon->fSetPivot(0);
        return icon;
    };
    // Slots count from 1 and the array from 0, so slot 2 reads bonusSlot[1]. A player with one
    // slot skips the loop, and STORE_TOP_SLOTS caps a larger number from the profile.
    for (int slot = 2; slot <= std::min(player.bonusSlots, STORE_TOP_SLOTS); ++slot) {
        const int id = player.bonusSlot[slot - 1];
        if (id == 0) continue;
        MAHJONG_PANEL_SLOT s;
        s.id = id;
        s.icon = symbol(STORE_BONUS, id, 1);
        s.button = std::make_unique<KC_PUSH_BUTTON>(fLoad("Bonus_01_small.png"));
        // The button stays inert until fShowBoughtReady enables it.
        s.button->fSetState(KOR::BUTTON_INERT);
        s.bar =
            std::make_unique<KC_GUI_ANIMATION_BAR>(0, fLoad("Bonus_progres.png"), BAR_COLUMNS, BAR_ROWS, BAR_FRAMES);
        s.bar->fSetSize(BAR_SIZE, BAR_SIZE);
        const float y = fSlotY(slot - 1);
        // Just the height is settled here; fDrawBoughtSlots sets x on each draw.
        s.button->node->fSetPosition(0.0f, y);
        s.icon->fSetPosition(0.0f, y);
        boughtBonuses.push_back(std::move(s));
    }
    for (int slot = 2; slot <= std::min(player.abilitySlots, STORE_TOP_SLOTS); ++slot) {
        const int id = player.abilitySlot[slot - 1];
        if (id == 0) continue;
        MAHJONG_PANEL_SLOT s;
        s.id = id;
        // An ability whose level comes back as 0 still gets a picture, that of level 1.
        s.icon = symbol(STORE_ABILITY, id, std::max(1, fSlottedAbility(player, id)));
        s.icon->fSetPosition(0.0f, fSlotY(slot - 1));
        boughtSkills.push_back(std::move(s));
    }
}

// Returns at the first click found, so the buttons after it are not updated in that frame.
MAHJONG_PANEL_SLOT* MAHJONG_GAME_PANEL::fClickedBoughtBonus() {
    for (MAHJONG_PANEL_SLOT& slot : boughtBonuses)
        if (slot.button->fUpdate() == KC_PUSH_BUTTON::CLICKED) return &slot;
    return nullptr;
}

MAHJONG_PANEL_SLOT* MAHJONG_GAME_PANEL::fBoughtBonus(int id) {
    for (MAHJONG_PANEL_SLOT& slot : boughtBonuses)
        if (slot.id == id) return &slot;
    return nullptr;
}

// Restarts the flashing from its first flash. The ready flag stands for the flashing alone: when
// it ends, the button stays enabled.
void MAHJONG_GAME_PANEL::fShowBoughtReady(MAHJONG_PANEL_SLOT& slot) {
    slot.ready = true;
    slot.readyTimer = 0.0f;
    slot.flashesDone = 0;
    slot.button->fEnable();
}

void MAHJONG_GAME_PANEL::fUpdateBoughtSlots(float frameTime) {
    for (MAHJONG_PANEL_SLOT& slot : boughtBonuses) {
        if (!slot.ready) continue;
        slot.readyTimer += frameTime;
        // One flash lasts the scale, fade and pause times together; the slot waits here until that
        // whole period has passed.
        if (slot.readyTimer < readyScaleTime + readyFadeTime + readyPause) continue;
        slot.readyTimer = 0.0f;
        // With a readyFlashCount of 3, the third finished period clears ready and the flashing
        // stops.
        if (++slot.flashesDone >= readyFlashCount) slot.ready = false;
    }
}

void MAHJONG_GAME_PANEL::fDrawBoughtSlots(const MAHJONG_PLAYER* playerRecord, float skillX, float bonusX) {
    for (MAHJONG_PANEL_SLOT& slot : boughtSkills) {
        slot.icon->node->position.x = skillX;
        slot.icon->fDraw();
    }
    // The first slot's flash shares the sprite and carries its scale and colour from frame to frame.
    const KOR::KC_VEC3 scale = fullBonus->node->scale;
    const uint32_t color = fullBonus->fGetCornerColor(0);
    for (MAHJONG_PANEL_SLOT& slot : boughtBonuses) {
        const float y = slot.button->node->position.y;
        slot.button->node->position.x = bonusX;
        slot.icon->node->position.x = bonusX;
        slot.button->fDraw();
        slot.icon->fDraw();
        const MAHJONG_BONUS* bonus = fBonus(playerRecord, slot.id);
        slot.bar->fSetPosition(bonusX, y);
        // A charge of 3 out of 4 fills the ring to 75 percent. A missing bonus or a maxCharge of 0
        // shows an empty ring, which also avoids dividing by zero.
        slot.bar->fSetPercent(bonus && bonus->maxCharge > 0
                                  ? 100.0f * static_cast<float>(bonus->charge) / static_cast<float>(bonus->maxCharge)
                                  : 0.0f);
        slot.bar->fDraw();
        if (!slot.ready) continue;
        // Each flash starts from full size and plain white, or it would inherit what the previous
        // slot's flash left on the shared sprite.
        fullBonus->fSetScale(1.0f);
        fullBonus->fSetColor(0xFFFFFFFF);
        fDrawFullFlash(bonusX, y, slot.readyTimer);
    }
    fullBonus->node->scale = scale;
    fullBonus->fSetColor(color);
}
