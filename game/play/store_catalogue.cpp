/*
 * Prices, sells and seats the store's bonuses, abilities and slots. A purchase works out the
 * item's next level from the player, looks up that level's catalogue entry, then takes the money
 * and raises the level. Owned items can afterwards be put into bought slots, and fSlottedAbility
 * reads back the strength of a seated ability. Slots are numbered from 1 in calls and stored from
 * index 0.
 */
#include "game/play/store_catalogue.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/resources/resource_loader.h"
#include "game/play/player_profile.h"

namespace {

constexpr int FIXED_BONUS = BONUS_SHUFFLE;
constexpr int FIXED_ABILITY = ABILITY_FADE_UNABLE;

// Takes the list as const or not, so the result can be used to change an entry in place. It is the
// list's end when the id is absent, which callers must rule out before using it.
template <class LIST>
auto fFind(LIST& list, int id) {
    return std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.id == id; });
}

// The improvement of the bonus or ability, or -1 when the player's list lacks it.
int fImprovement(const MAHJONG_PLAYER& player, int type, int id) {
    if (type == STORE_BONUS) {
        auto it = fFind(player.bonuses, id);
        return it == player.bonuses.end() ? -1 : it->improvement;
    }
    auto it = fFind(player.abilities, id);
    return it == player.abilities.end() ? -1 : it->improvement;
}

bool fIsSlotType(int type) { return type == STORE_BONUS_SLOT || type == STORE_ABILITY_SLOT; }

// Points into the player itself, so a write through it changes the profile. Any type but
// STORE_BONUS is taken as the abilities, so slot types must be kept out beforehand.
int* fSlots(MAHJONG_PLAYER& player, int type) { return type == STORE_BONUS ? player.bonusSlot : player.abilitySlot; }
const int* fSlots(const MAHJONG_PLAYER& player, int type) {
    return type == STORE_BONUS ? player.bonusSlot : player.abilitySlot;
}
int fOwnedSlots(const MAHJONG_PLAYER& player, int type) {
    return type == STORE_BONUS ? player.bonusSlots : player.abilitySlots;
}
int fFixedItem(int type) { return type == STORE_BONUS ? FIXED_BONUS : FIXED_ABILITY; }

// Whether the item may sit in a bought slot: owned, and not the fixed slot's own.
bool fSlotEligible(const MAHJONG_PLAYER& player, int type, int id) {
    return id != fFixedItem(type) && fStoreOwns(player, type, id);
}

}  // namespace

// The level the next purchase would bring, not the one held: an improvement of 2 gives 3. An item
// missing from the player's list counts as unimproved and gives 1.
int fStoreItemLevel(const MAHJONG_PLAYER& player, int type, int id) {
    switch (type) {
    case STORE_BONUS_SLOT: return 1 + player.bonusSlots;
    case STORE_ABILITY_SLOT: return 1 + player.abilitySlots;
    case STORE_BONUS:
    case STORE_ABILITY: return 1 + std::max(0, fImprovement(player, type, id));
    default: return 1;
    }
}

bool fStoreSoldOut(int type, int level) {
    // The top level itself can still be bought; only the one after it is sold out.
    return fIsSlotType(type) ? level > STORE_TOP_SLOTS : level > STORE_TOP_IMPROVEMENT;
}

// Improvements are found by item id and then "lvl", slots by the level alone, matched against
// "id". A failed step gives a null node on which the next lookup is harmless, so the caller needs
// to test only the final result.
pugi::xml_node fStoreNode(const pugi::xml_document& catalogue, int type, int id, int level) {
    const std::string idText = std::to_string(id), levelText = std::to_string(level);
    switch (type) {
    case STORE_BONUS:
        return catalogue.child("bonuses")
            .find_child_by_attribute("bonus", "id", idText.c_str())
            .find_child_by_attribute("improve", "lvl", levelText.c_str());
    case STORE_ABILITY:
        return catalogue.child("abilities")
            .find_child_by_attribute("ability", "id", idText.c_str())
            .find_child_by_attribute("improve", "lvl", levelText.c_str());
    case STORE_BONUS_SLOT:
        return catalogue.child("slots4bonus").find_child_by_attribute("slot", "id", levelText.c_str());
    case STORE_ABILITY_SLOT:
        return catalogue.child("slots4ability").find_child_by_attribute("slot", "id", levelText.c_str());
    default: return {};
    }
}

// Id and level are joined without a separator: bonus 2 at level 3 gives "bn23".
std::string fStoreTextKey(int type, int id, int level) {
    const std::string lvl = std::to_string(level), item = std::to_string(id);
    switch (type) {
    case STORE_BONUS: return "bn" + item + lvl;
    case STORE_BONUS_SLOT: return "bnslot" + lvl;
    case STORE_ABILITY: return "ab" + item + lvl;
    case STORE_ABILITY_SLOT: return "abslot" + lvl;
    default: return {};
    }
}

// A price below zero counts as 0, and 149.9 costs 149.
int fStorePrice(const pugi::xml_node& entry) {
    // Prices are written as decimal numbers; a fraction of a coin is never charged.
    return static_cast<int>(std::max(0.0, entry.attribute("price").as_double()));
}

// Every refusal returns before the player is touched, so any result but STORE_BOUGHT leaves money
// and levels as they were. The change is in memory only; fBuyStoreItemAndSave also writes it.
int fBuyStoreItem(MAHJONG_PLAYER& player, const pugi::xml_document& catalogue, int type, int id) {
    const int level = fStoreItemLevel(player, type, id);
    if (fStoreSoldOut(type, level)) return STORE_SOLD_OUT;
    const pugi::xml_node entry = fStoreNode(catalogue, type, id, level);
    // An item the catalogue does not price is not on sale: giving it away would be a fault.
    if (!entry || (!fIsSlotType(type) && fImprovement(player, type, id) < 0)) {
        KOR::fLogf("store: no offer for item type %d id %d level %d", type, id, level);
        return STORE_NOT_OFFERED;
    }
    const int price = fStorePrice(entry);
    // A price equal to the money is accepted and leaves 0.
    if (price > player.money) return STORE_NO_MONEY;
    player.money -= price;
    // The lookups here are used without a test for the list's end, because an item the player's
    // list lacks was refused above as not offered.
    switch (type) {
    case STORE_BONUS: fFind(player.bonuses, id)->improvement = level; break;
    case STORE_ABILITY: fFind(player.abilities, id)->improvement = level; break;
    case STORE_BONUS_SLOT: player.bonusSlots = level; break;
    case STORE_ABILITY_SLOT: player.abilitySlots = level; break;
    default: break;
    }
    KOR::fLogf("store: bought item type %d id %d level %d for %d, money left %d", type, id, level, price, player.money);
    return STORE_BOUGHT;
}

int fBuyStoreItemAndSave(MAHJONG_PLAYER& player, const pugi::xml_document& catalogue, int type, int id) {
    // The whole profile is copied before the purchase, so that a failed save can undo the money
    // and the level together.
    const MAHJONG_PLAYER before = player;
    const int result = fBuyStoreItem(player, catalogue, type, id);
    if (result != STORE_BOUGHT) return result;
    if (player.fSave() == 1) return STORE_BOUGHT;
    KOR::fLog("store: the profile could not be saved, the purchase is taken back");
    player = before;
    return STORE_NOT_SAVED;
}

bool fStoreOwns(const MAHJONG_PLAYER& player, int type, int id) { return fImprovement(player, type, id) >= 1; }

bool fAssignStoreSlot(MAHJONG_PLAYER& player, int type, int slot, int id) {
    if (type != STORE_BONUS && type != STORE_ABILITY) return false;
    // The fixed slot can never be reassigned, and the slot must be bought as well as within the
    // store's top count.
    if (slot <= STORE_FIXED_SLOT || slot > std::min(STORE_TOP_SLOTS, fOwnedSlots(player, type))) return false;
    // An id of 0 empties the slot and needs no ownership.
    if (id != 0 && !fSlotEligible(player, type, id)) return false;
    int* slots = fSlots(player, type);
    // An item sits in one slot at most, so it is first taken out of any other: moving ability 2
    // from slot 3 to slot 2 leaves slot 3 empty. The index starts just past the fixed slot.
    for (int i = STORE_FIXED_SLOT; i < STORE_TOP_SLOTS; ++i)
        if (id != 0 && slots[i] == id) slots[i] = 0;
    slots[slot - 1] = id;
    return true;
}

int fNextSlotChoice(const MAHJONG_PLAYER& player, int type, int slot) {
    if (slot <= STORE_FIXED_SLOT || slot > STORE_TOP_SLOTS) return 0;
    const int* slots = fSlots(player, type);
    const int owned = std::min(STORE_TOP_SLOTS, fOwnedSlots(player, type));
    // What another slot holds stays there: a click changes the slot it was made on and no other.
    auto seatedElsewhere = [&](int id) {
        for (int i = 0; i < owned; ++i)
            if (i != slot - 1 && slots[i] == id) return true;
        return false;
    };
    // The search starts above the id now in the slot and ends in 0, so repeated clicks run through
    // the choices, then empty, then from 1 again. With 2 in the slot and 3 seated elsewhere, an
    // eligible 4 comes next.
    for (int id = slots[slot - 1] + 1; id <= STORE_ITEM_IDS; ++id)
        if (fSlotEligible(player, type, id) && !seatedElsewhere(id)) return id;
    return 0;
}

void fRegisterStorePacks() {
    if (!KOR::gLoader) return;
    KOR::gLoader->fAddPack("data/buttons/", nullptr);
    KOR::gLoader->fAddPack("data/buttons/labels/", nullptr);
}

std::string fStoreItemPicture(int type, int level) {
    // There are pictures for four levels, so level 5 shows the fourth and anything below 1 the
    // first.
    const int shown = std::clamp(level, 1, 4);
    switch (type) {
    case STORE_BONUS: return "data/buttons/ Bonus_0" + std::to_string(shown) + ".png";
    case STORE_BONUS_SLOT: return "data/buttons/ Bonus_Slot.png";
    case STORE_ABILITY: return "data/buttons/ Skill_0" + std::to_string(shown) + ".png";
    case STORE_ABILITY_SLOT: return "data/buttons/ Skill_Slot.png";
    default: return {};
    }
}

// Bonus labels depend on the id alone. An empty string means that the item has no label picture,
// as for slots and ids outside 1..4.
std::string fStoreLabelPicture(int type, int id, int level) {
    if (type == STORE_BONUS && id >= 1 && id <= 4) return "data/buttons/labels/ Bonus1_" + std::to_string(id) + ".png";
    if (type != STORE_ABILITY) return {};
    // The first two abilities show their level in pips; the fifth level keeps the fourth's.
    const std::string shown = std::to_string(std::clamp(level, 1, 4));
    switch (id) {
    case 1: return "data/buttons/labels/ Skill1_" + shown + ".png";
    case 2: return "data/buttons/labels/ Skill2_" + shown + ".png";
    case 3: return "data/buttons/labels/ Skill3.png";
    case 4: return "data/buttons/labels/ Skill4.png";
    default: return {};
    }
}

int fSlottedAbility(const MAHJONG_PLAYER& player, int id) {
    // Held within 0..STORE_TOP_SLOTS whatever count the profile carries, so the loop cannot run
    // past the top slot. An ability in a slot not yet bought has no effect and gives 0.
    const int owned = std::clamp(player.abilitySlots, 0, STORE_TOP_SLOTS);
    for (int i = 0; i < owned; ++i)
        if (player.abilitySlot[i] == id) return std::max(0, fImprovement(player, STORE_ABILITY, id));
    return 0;
}
