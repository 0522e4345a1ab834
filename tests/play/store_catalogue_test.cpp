/*
 * Checks the store's rules on a player profile together with the XML catalogue that holds the
 * prices. What the player owns gives an item's next level; type, id and level then pick the
 * catalogue entry, and a purchase takes its price and raises the item. Bought items can afterwards
 * be put into bought slots. Ids and slot numbers count from 1 while the profile's arrays count
 * from 0, so bonus 4 is bonuses[3] and slot 2 is bonusSlot[1]. Refused or unsaved purchases must
 * leave the profile as it was.
 */
#include "game/play/store_catalogue.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/platform/virtual_platform.h"
#include "game/play/player_profile.h"
#include "tests/harness/temp_folder.h"

using namespace KOR;

namespace {

// The game's own catalogue, as the forge packs it.
class StoreCatalogue : public ::testing::Test {
protected:
    // A catalogue that fails to load ends SetUp with a fatal failure, and the test body is then
    // not run. The 100000 covers the purchases of tests that set no money of their own.
    void SetUp() override {
        ASSERT_TRUE(catalogue.load_file((std::string(KOR_SOURCE_DIR) + "/content/store_settings.xml").c_str()));
        previousPlatform = fSetPlatform(&platform);
        player.name = u"Mei";
        player.money = 100000;
    }
    // The virtual platform is a member of the fixture, so the previous one must be back in place
    // before the fixture is destroyed.
    void TearDown() override { fSetPlatform(previousPlatform); }

    // A player.xml with the career tables, as every saved file has them.
    std::string fPlayerFile() {
        const std::string path = folder.path + "/player.xml";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(path) << "<lastplayer lpname=\"\"/><ranks><rank title=\"Novice\" xp=\"15\"/></ranks><packs><pack "
                               "id=\"1\"/></packs>";
        return path;
    }

    pugi::xml_document catalogue;
    MAHJONG_PLAYER player;
    KC_VIRTUAL_PLATFORM platform;
    KC_PLATFORM* previousPlatform = nullptr;
    KC_LOG_CAPTURE log;
    KC_TEMP_FOLDER folder;
};

// The level is the one on offer next, not the one owned: improvement 0 gives 1, and the single
// slot a new player has gives 2.
TEST_F(StoreCatalogue, ANewPlayersItemsStartOneAboveWhatTheProfileOwns) {
    struct CASE {
        int type, id, level;
    } cases[] = {
        {STORE_BONUS, 1, 1},        {STORE_BONUS, 2, 2},    // the shuffle comes with improvement 1
        {STORE_BONUS, 4, 1},        {STORE_ABILITY, 3, 2},  // so does the shade
        {STORE_ABILITY, 1, 1},      {STORE_BONUS_SLOT, 0, 2},
        {STORE_ABILITY_SLOT, 0, 2}, {STORE_BONUS, 9, 1},  // an id the lists lack
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.id));
        EXPECT_EQ(fStoreItemLevel(player, c.type, c.id), c.level);
    }
}

// Level 5 means four improvements are owned, and slot level 4 means three slots are, so those are
// the first levels with nothing left to sell.
TEST_F(StoreCatalogue, ItemsSellOutAfterTheFourthImprovementOrTheThirdSlot) {
    struct CASE {
        int type, level;
        bool soldOut;
    } cases[] = {
        {STORE_BONUS, 4, false},        {STORE_BONUS, 5, true},        {STORE_ABILITY, 4, false},
        {STORE_ABILITY, 5, true},       {STORE_BONUS_SLOT, 3, false},  {STORE_BONUS_SLOT, 4, true},
        {STORE_ABILITY_SLOT, 3, false}, {STORE_ABILITY_SLOT, 4, true},
    };
    for (const CASE& c : cases) EXPECT_EQ(fStoreSoldOut(c.type, c.level), c.soldOut) << c.type << " at " << c.level;
    // Joins the two functions: three owned slots give level 4, which counts as sold out.
    player.abilitySlots = 3;
    EXPECT_TRUE(fStoreSoldOut(STORE_ABILITY_SLOT, fStoreItemLevel(player, STORE_ABILITY_SLOT, 0)));
}

// Text keys are a prefix, the id and the level, as in bn23 for bonus 2 at level 3. Slots have no
// id, so theirs carry the level alone.
TEST_F(StoreCatalogue, EntriesAndDescriptionKeysFollowTypeIdAndLevel) {
    EXPECT_EQ(fStorePrice(fStoreNode(catalogue, STORE_BONUS, 1, 1)), 2000);
    EXPECT_STREQ(fStoreNode(catalogue, STORE_BONUS, 3, 2).attribute("title").value(), "bonus_deleteany");
    EXPECT_EQ(fStorePrice(fStoreNode(catalogue, STORE_BONUS_SLOT, 0, 2)), 12000);
    EXPECT_STREQ(fStoreNode(catalogue, STORE_ABILITY_SLOT, 0, 3).attribute("title").value(), "ability_slot");
    // A level past the last gives an empty node, which tests as false and is priced 0. A price of
    // 0 therefore marks a missing entry, not a free item.
    EXPECT_FALSE(fStoreNode(catalogue, STORE_BONUS, 1, 5));
    EXPECT_EQ(fStorePrice(fStoreNode(catalogue, STORE_BONUS, 1, 5)), 0);
    EXPECT_EQ(fStoreTextKey(STORE_BONUS, 2, 3), "bn23");
    EXPECT_EQ(fStoreTextKey(STORE_BONUS_SLOT, 0, 2), "bnslot2");
    EXPECT_EQ(fStoreTextKey(STORE_ABILITY, 4, 1), "ab41");
    EXPECT_EQ(fStoreTextKey(STORE_ABILITY_SLOT, 0, 3), "abslot3");
}

TEST_F(StoreCatalogue, BuyingTakesThePriceAndRaisesTheItem) {
    player.money = 2500;
    EXPECT_EQ(fBuyStoreItem(player, catalogue, STORE_BONUS, 1), STORE_BOUGHT);
    // 2500 less the 2000 of level 1 leaves 500, and the next offer moves up to level 2.
    EXPECT_EQ(player.money, 500);
    EXPECT_EQ(player.bonuses[0].improvement, 1);
    EXPECT_EQ(fStoreItemLevel(player, STORE_BONUS, 1), 2);

    // Exactly the price is enough, and the money ends at 0.
    player.money = 12000;
    EXPECT_EQ(fBuyStoreItem(player, catalogue, STORE_BONUS_SLOT, 0), STORE_BOUGHT);
    EXPECT_EQ(player.money, 0);
    EXPECT_EQ(player.bonusSlots, 2);
}

// Both tries are one short of the price, 1999 against 2000 and 11999 against 12000, and neither
// may touch the money or the item.
TEST_F(StoreCatalogue, TooLittleMoneyBuysNothing) {
    player.money = 1999;
    EXPECT_EQ(fBuyStoreItem(player, catalogue, STORE_BONUS, 1), STORE_NO_MONEY);
    EXPECT_EQ(player.money, 1999);
    EXPECT_EQ(player.bonuses[0].improvement, 0);
    player.money = 11999;
    EXPECT_EQ(fBuyStoreItem(player, catalogue, STORE_ABILITY_SLOT, 0), STORE_NO_MONEY);
    EXPECT_EQ(player.abilitySlots, 1);
}

TEST_F(StoreCatalogue, SoldOutAndUnpricedItemsAreNotSold) {
    // Four improvements put bonus 4 at level 5, past the end of its range.
    player.bonuses[3].improvement = 4;
    player.bonusSlots = 3;
    EXPECT_EQ(fBuyStoreItem(player, catalogue, STORE_BONUS, 4), STORE_SOLD_OUT);
    EXPECT_EQ(fBuyStoreItem(player, catalogue, STORE_BONUS_SLOT, 0), STORE_SOLD_OUT);
    EXPECT_EQ(fBuyStoreItem(player, catalogue, STORE_BONUS, 7), STORE_NOT_OFFERED);  // not in the lists
    pugi::xml_document empty;
    EXPECT_EQ(fBuyStoreItem(player, empty, STORE_BONUS, 1), STORE_NOT_OFFERED);  // a catalogue without it
    EXPECT_EQ(player.money, 100000);
    EXPECT_EQ(player.bonuses[3].improvement, 4);
    EXPECT_EQ(player.bonuses[0].improvement, 0);
    // This line comes from the try with the empty catalogue, where bonus 1 stands at level 1 but
    // has no entry.
    EXPECT_TRUE(log.fHasLine("store: no offer for item type 0 id 1 level 1"));
}

TEST_F(StoreCatalogue, APurchaseIsSavedAndReadBack) {
    const std::string path = fPlayerFile();
    // The first save names the path, and the later ones name none, yet the profile is read back
    // from this same file.
    ASSERT_EQ(player.fSave(path), 1);
    ASSERT_EQ(fBuyStoreItemAndSave(player, catalogue, STORE_ABILITY, 4), STORE_BOUGHT);
    ASSERT_EQ(fBuyStoreItemAndSave(player, catalogue, STORE_BONUS_SLOT, 0), STORE_BOUGHT);
    ASSERT_EQ(fBuyStoreItemAndSave(player, catalogue, STORE_BONUS, 1), STORE_BOUGHT);
    ASSERT_FALSE(fAssignStoreSlot(player, STORE_BONUS, 2, 2));  // the shuffle keeps slot 1
    ASSERT_TRUE(fAssignStoreSlot(player, STORE_BONUS, 2, 1));
    // The slot was filled after the last purchase had been saved, so it needs a save of its own.
    ASSERT_EQ(player.fSave(), 1);

    // Reading into a second player shows that the values come from the file and not from memory.
    const MAHJONG_PLAYER loaded(path, u"Mei");
    // Ability 4 and bonus 1 cost 2000 each and the slot 12000, which leaves 84000.
    EXPECT_EQ(loaded.money, 100000 - 2000 - 12000 - 2000);
    EXPECT_EQ(loaded.bonuses[0].improvement, 1);
    EXPECT_EQ(loaded.abilities[3].improvement, 1);
    EXPECT_EQ(loaded.bonusSlots, 2);
    EXPECT_EQ(loaded.bonusSlot[0], 2);
    EXPECT_EQ(loaded.bonusSlot[1], 1);
    EXPECT_EQ(fStoreItemLevel(loaded, STORE_ABILITY, 4), 2);
}

// When the save fails, the money and the improvement must both go back, or memory would hold a
// purchase that the file lacks.
TEST_F(StoreCatalogue, APurchaseThatCannotBeSavedIsTakenBack) {
    // The profile's file lies inside a path that is a file, so no save can succeed.
    const std::string blocker = folder.path + "/blocker";
    std::ofstream(blocker) << "x";
    player.filePath = blocker + "/player.xml";
    EXPECT_EQ(fBuyStoreItemAndSave(player, catalogue, STORE_BONUS, 3), STORE_NOT_SAVED);
    EXPECT_EQ(player.money, 100000);
    EXPECT_EQ(player.bonuses[2].improvement, 0);
    EXPECT_TRUE(log.fHasLine("store: the profile could not be saved, the purchase is taken back"));
}

TEST_F(StoreCatalogue, OnlyOwnedItemsGoIntoBoughtSlots) {
    player.bonuses[0].improvement = 1;  // take-all
    player.bonuses[3].improvement = 2;  // lantern
    player.bonusSlots = 3;
    player.bonusSlot[0] = 2;
    EXPECT_FALSE(fAssignStoreSlot(player, STORE_BONUS, 1, 1));  // the fixed slot
    EXPECT_FALSE(fAssignStoreSlot(player, STORE_BONUS, 2, 3));  // not owned
    EXPECT_TRUE(fAssignStoreSlot(player, STORE_BONUS, 2, 1));
    EXPECT_TRUE(fAssignStoreSlot(player, STORE_BONUS, 3, 1));  // moves from slot 2 to slot 3
    // An item sits in one slot at a time, so putting bonus 1 into slot 3 has emptied slot 2.
    EXPECT_EQ(player.bonusSlot[1], 0);
    EXPECT_EQ(player.bonusSlot[2], 1);
    EXPECT_EQ(player.bonusSlot[0], 2);

    // A click on slot 2 walks through what may sit there, then empties it.
    ASSERT_TRUE(fAssignStoreSlot(player, STORE_BONUS, 3, 0));
    // From an empty slot the walk takes owned ids upwards: 1, then 4, then 0 for empty. It passes
    // over 2, which sits in slot 1, and 3, which is not owned.
    EXPECT_EQ(fNextSlotChoice(player, STORE_BONUS, 2), 1);
    ASSERT_TRUE(fAssignStoreSlot(player, STORE_BONUS, 2, 1));
    EXPECT_EQ(fNextSlotChoice(player, STORE_BONUS, 2), 4);
    ASSERT_TRUE(fAssignStoreSlot(player, STORE_BONUS, 2, 4));
    EXPECT_EQ(fNextSlotChoice(player, STORE_BONUS, 2), 0);

    player.bonusSlots = 2;
    EXPECT_FALSE(fAssignStoreSlot(player, STORE_BONUS, 3, 4));  // slot 3 not bought
    player.abilities[1].improvement = 1;
    player.abilitySlots = 2;
    EXPECT_TRUE(fAssignStoreSlot(player, STORE_ABILITY, 2, 2));
    EXPECT_FALSE(fAssignStoreSlot(player, STORE_ABILITY, 2, 3));  // the shade keeps slot 1
    EXPECT_EQ(player.abilitySlot[1], 2);
}

// A click on a slot changes that slot alone: what sits in another slot is not offered, so no
// click empties a slot it did not name.
TEST_F(StoreCatalogue, ASlotClickOffersOnlyWhatNoOtherSlotHolds) {
    for (int id : {1, 2, 4}) player.abilities[static_cast<size_t>(id - 1)].improvement = 1;
    player.abilitySlots = 3;
    player.abilitySlot[0] = 3;                                   // the shade, as every load puts it
    ASSERT_TRUE(fAssignStoreSlot(player, STORE_ABILITY, 2, 1));  // Head Start in slot 2
    // Does what a click does: asks for the next choice, assigns it and returns it. The assignment
    // must succeed, so an offer that the slot would refuse fails here.
    auto click = [&](int slot) {
        const int next = fNextSlotChoice(player, STORE_ABILITY, slot);
        EXPECT_TRUE(fAssignStoreSlot(player, STORE_ABILITY, slot, next));
        return next;
    };
    // Slot 3 starts empty and skips 1, held by slot 2, and 3, held by slot 1. The fourth click
    // shows the walk starting over after the empty step.
    const int expected[] = {2, 4, 0, 2};
    for (int want : expected) {
        EXPECT_EQ(click(3), want);
        EXPECT_EQ(player.abilitySlot[1], 1) << "slot 2 keeps Head Start";
        EXPECT_EQ(player.abilitySlot[0], 3) << "the shade keeps slot 1";
    }
    // Slot 2 walks on past what slot 3 holds.
    EXPECT_EQ(click(2), 4);
    // Slot 2 went from 1 to 4 because slot 3 holds 2; now it empties, and the next click returns
    // to 1.
    EXPECT_EQ(click(2), 0);
    EXPECT_EQ(click(2), 1);
    EXPECT_EQ(player.abilitySlot[2], 2);
}

}  // namespace
