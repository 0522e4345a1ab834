#pragma once
// The store's catalogue and its rules: what a player can buy next (the level of each bonus,
// ability and kind of slot), its entry in store_settings.xml, when an item is sold out, the
// purchase itself and which owned bonus or ability sits in which slot of the game panel. Pure
// rules on the profile and a parsed catalogue; the store screen draws them and saves the profile.
#include <string>

#include <pugixml.hpp>

class MAHJONG_PLAYER;

enum STORE_ITEM_TYPE : int { STORE_BONUS = 0, STORE_BONUS_SLOT = 1, STORE_ABILITY = 2, STORE_ABILITY_SLOT = 3 };

// What fBuyStoreItem reports.
enum STORE_BUY_RESULT : int {
    STORE_BOUGHT = 1,
    STORE_NO_MONEY = -1,     // the price is more than the player's money
    STORE_SOLD_OUT = -2,     // every level is owned
    STORE_NOT_OFFERED = -3,  // the catalogue has no entry for the item's next level
    STORE_NOT_SAVED = -4,    // the profile could not be written; the purchase was taken back
};

// The highest improvement of a bonus or ability, and the most slots of a kind.
constexpr int STORE_TOP_IMPROVEMENT = 4;
constexpr int STORE_TOP_SLOTS = 3;
// Bonus and ability ids run from 1 to this.
constexpr int STORE_ITEM_IDS = 4;
// The slot that always holds the shuffle (bonuses) and the shade (abilities): the profile puts them
// there on every load, so only the slots bought after it can be given another item.
constexpr int STORE_FIXED_SLOT = 1;

// The level the next purchase of the item would give (1-based): one above the owned improvement or
// slot count; 1 for an id the player's lists lack.
int fStoreItemLevel(const MAHJONG_PLAYER& player, int type, int id);
// True when nothing more of the item can be bought at that level.
bool fStoreSoldOut(int type, int level);
// The catalogue entry for (type, id, level); empty when there is none.
pugi::xml_node fStoreNode(const pugi::xml_document& catalogue, int type, int id, int level);
// The string-table key of the item's description: "bn" + id + level, "bnslot" + level, "ab" + id +
// level, "abslot" + level.
std::string fStoreTextKey(int type, int id, int level);
// The price of the entry (0 without one).
int fStorePrice(const pugi::xml_node& entry);

// Buys the item's next level: the price leaves the player's money and the improvement or the slot
// count rises by one. Nothing changes unless the result is STORE_BOUGHT.
int fBuyStoreItem(MAHJONG_PLAYER& player, const pugi::xml_document& catalogue, int type, int id);
// fBuyStoreItem, then the profile saved; a failed save takes the purchase back (STORE_NOT_SAVED), so
// the money shown is always the money kept.
int fBuyStoreItemAndSave(MAHJONG_PLAYER& player, const pugi::xml_document& catalogue, int type, int id);

// Puts an owned bonus (STORE_BONUS) or ability (STORE_ABILITY) into slot 2 or 3 of the player's
// owned slots; the item leaves any other slot it sat in, and 0 empties the slot. False (nothing
// changed) for the fixed slot, a slot not owned, an item not owned, or the fixed slot's own item.
bool fAssignStoreSlot(MAHJONG_PLAYER& player, int type, int slot, int id);
// What a click on a bought slot puts there: the next owned bonus or ability (by id, after the one
// it holds) that may go there and sits in no other slot, and after the last one nothing (0).
int fNextSlotChoice(const MAHJONG_PLAYER& player, int type, int slot);
// True when the player owns the bonus or ability (improvement 1 or more).
bool fStoreOwns(const MAHJONG_PLAYER& player, int type, int id);

// Registers the two folder packs of the store's pictures, "data/buttons/" and "data/buttons/labels/"
// (again is harmless).
void fRegisterStorePacks();
// The item picture for (type, level) and the symbol drawn over it for (type, id, level); the symbol
// is empty for slots. Levels above 4 show the fourth level's pictures.
std::string fStoreItemPicture(int type, int level);
std::string fStoreLabelPicture(int type, int id, int level);

// The improvement of the ability while it sits in one of the player's owned ability slots; 0 when
// it sits in none (an ability works only from a slot).
int fSlottedAbility(const MAHJONG_PLAYER& player, int id);
