// Store items on the player's profile and the game's catalogue, without a render device: levels,
// sold-out buttons, pictures, texts and prices.
#include "game/screens/store_item.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/gui/locman.h"
#include "engine/gui/push_button.h"
#include "game/play/player_profile.h"
#include "game/play/store_catalogue.h"

using namespace KOR;

namespace {

// GoogleTest builds a new fixture for each test, so a level or slot count set on the player in one
// test never reaches the next. Tests set the player first and then call fItem, because the item
// takes its starting level from the profile.
class StoreItem : public ::testing::Test {
protected:
    void SetUp() override {
        // Prices checked below come from this catalogue in the source tree, so editing it can
        // change the expected numbers. If loading fails, the assertion ends SetUp and GoogleTest
        // skips the test body.
        ASSERT_TRUE(catalogue.load_file((std::string(KOR_SOURCE_DIR) + "/content/store_settings.xml").c_str()));
        // The bn3 keys end in the level they describe: bn31 is level 1 of bonus 3 and bn34 is
        // level 4. The abslot keys end in the slot count.
        for (const auto& [key, value] : {std::pair<const char*, const char*>{"bonus_deleteany", "Chisel"},
                                         {"bonus_deleteany_what", "Takes a tile and its twin."},
                                         {"bn31", "charges in 4 pairs"},
                                         {"bn32", "charges in 3 pairs"},
                                         {"bn34", "charges in 1 pair"},
                                         {"ability_slot", "Skill slot"},
                                         {"ability_slot_what", "Room for one more skill."},
                                         {"abslot2", "2 slots"},
                                         {"abslot3", "3 slots"},
                                         {"store_owned", "Owned:"},
                                         {"store_next", "Next:"},
                                         {"soldout", "Sold out"}}) {
            auto entry = std::make_unique<KC_LOCMAN_ENTRY>();
            entry->key = key;
            entry->value = value;
            strings.entries.push_back(std::move(entry));
        }
    }
    std::unique_ptr<STORE_ITEM> fItem(int type, int id) {
        // The item is handed the addresses of the fixture's catalogue and strings. The tests keep
        // items in locals, which are gone before the fixture is destroyed.
        return std::make_unique<STORE_ITEM>(type, player, &catalogue, 0, 300.0f, 200.0f, std::to_string(id), &strings);
    }

    pugi::xml_document catalogue;
    KC_LOCMAN strings;
    MAHJONG_PLAYER player;
    KC_LOG_CAPTURE log;
};

TEST_F(StoreItem, AnItemOffersTheNextLevelWithItsTextsAndPrice) {
    // The array counts from 0 and item ids from 1, so bonuses[2] belongs to id 3. One improvement
    // owned puts level 2 on offer.
    player.bonuses[2].improvement = 1;
    auto chisel = fItem(STORE_BONUS, 3);
    EXPECT_EQ(chisel->level, 2);
    EXPECT_EQ(chisel->id, 3);
    EXPECT_EQ(chisel->price, 6000.0f);
    EXPECT_EQ(chisel->title, u"Chisel");
    EXPECT_EQ(chisel->description, u"charges in 3 pairs");
    EXPECT_EQ(chisel->button->state, 0);
    EXPECT_NE(chisel->label, nullptr);
    EXPECT_EQ(chisel->fX(), 300.0f);
}

// What an item says is labelled: what the level owned gives and what the next purchase adds, so a
// level just bought is never described by the numbers of the one after it.
TEST_F(StoreItem, AnItemTellsWhatIsOwnedAndWhatTheNextPurchaseGives) {
    // With 0 improvements there is nothing to put under Owned; with 4 the last level is owned, and
    // Sold out takes the place of the Next line.
    const struct {
        int improvement;
        std::vector<std::u16string> lines;
    } cases[] = {
        {0, {u"Takes a tile and its twin.", u"Next: charges in 4 pairs"}},
        {1, {u"Takes a tile and its twin.", u"Owned: charges in 4 pairs", u"Next: charges in 3 pairs"}},
        {4, {u"Takes a tile and its twin.", u"Owned: charges in 1 pair", u"Sold out"}},
    };
    for (const auto& c : cases) {
        // A new item is built for each case so that it starts from the improvement just set.
        player.bonuses[2].improvement = c.improvement;
        EXPECT_EQ(fItem(STORE_BONUS, 3)->fLines(), c.lines) << "improvement " << c.improvement;
    }
    // Slots name the slots owned and the one the purchase adds; the first comes with every player.
    player.abilitySlots = 2;
    EXPECT_EQ(fItem(STORE_ABILITY_SLOT, 0)->fLines(),
              (std::vector<std::u16string>{u"Room for one more skill.", u"Owned: 2 slots", u"Next: 3 slots"}));
}

TEST_F(StoreItem, SoldOutItemsAreInert) {
    // Slots run out sooner than skills: 3 owned gives level 4, which is already sold out, while
    // the skill below is checked at level 5.
    player.abilitySlots = 3;
    auto slot = fItem(STORE_ABILITY_SLOT, 0);
    EXPECT_EQ(slot->level, 4);
    EXPECT_EQ(slot->button->state, 4);
    EXPECT_EQ(slot->price, 0.0f);  // the catalogue has no fourth slot
    EXPECT_EQ(slot->title, u"Skill slot") << "still named by its last level";
    EXPECT_TRUE(slot->description.empty());
    EXPECT_EQ(slot->label, nullptr);

    player.abilities[1].improvement = 4;
    auto scholar = fItem(STORE_ABILITY, 2);
    EXPECT_EQ(scholar->level, 5);
    EXPECT_EQ(scholar->button->state, 4);
}

TEST_F(StoreItem, ImprovementsMoveTheItemAndRefuseLevelsOutsideOneToFive) {
    player.abilitySlots = 2;
    auto slot = fItem(STORE_ABILITY_SLOT, 0);
    EXPECT_EQ(slot->level, 3);
    EXPECT_EQ(slot->button->state, 0);
    // The argument is the level to offer next, not the number owned: 4 moves the slot item from
    // level 3 straight to sold out.
    slot->fSetImprovement(4);
    EXPECT_TRUE(log.fHasLine(" void    STORE_ITEM::fSetImprovement(4)"));
    EXPECT_EQ(slot->level, 4);
    EXPECT_EQ(slot->button->state, 4);
    // 0 and 6 lie just outside the accepted range. A refused call is still logged, and the level
    // stays at the 4 set above.
    for (int bad : {0, 6, -1}) {
        slot->fSetImprovement(bad);
        EXPECT_TRUE(log.fHasLine(" void    STORE_ITEM::fSetImprovement(" + std::to_string(bad) + ")"));
        EXPECT_EQ(slot->level, 4);
    }
}

TEST_F(StoreItem, PicturesFollowTypeLevelAndId) {
    // Bonus pictures stop at 04, so level 5 reuses it. Bonus labels vary by id alone; skill labels
    // carry id and level for ids 1 and 2, but only the id for 3 and 4. Slots have no label, shown
    // by an empty path.
    struct CASE {
        int type, id, level;
        const char* picture;
        const char* label;
    } cases[] = {
        {STORE_BONUS, 1, 1, "data/buttons/ Bonus_01.png", "data/buttons/labels/ Bonus1_1.png"},
        {STORE_BONUS, 4, 3, "data/buttons/ Bonus_03.png", "data/buttons/labels/ Bonus1_4.png"},
        {STORE_BONUS, 2, 5, "data/buttons/ Bonus_04.png", "data/buttons/labels/ Bonus1_2.png"},
        {STORE_ABILITY, 1, 2, "data/buttons/ Skill_02.png", "data/buttons/labels/ Skill1_2.png"},
        {STORE_ABILITY, 2, 4, "data/buttons/ Skill_04.png", "data/buttons/labels/ Skill2_4.png"},
        {STORE_ABILITY, 3, 1, "data/buttons/ Skill_01.png", "data/buttons/labels/ Skill3.png"},
        {STORE_ABILITY, 4, 2, "data/buttons/ Skill_02.png", "data/buttons/labels/ Skill4.png"},
        {STORE_BONUS_SLOT, 0, 3, "data/buttons/ Bonus_Slot.png", ""},
        {STORE_ABILITY_SLOT, 0, 2, "data/buttons/ Skill_Slot.png", ""},
    };
    for (const CASE& c : cases) {
        // The picture is chosen without the id, so items of one type at the same level share it
        // and the label tells them apart.
        EXPECT_EQ(fStoreItemPicture(c.type, c.level), c.picture);
        EXPECT_EQ(fStoreLabelPicture(c.type, c.id, c.level), c.label);
    }
}

}  // namespace
