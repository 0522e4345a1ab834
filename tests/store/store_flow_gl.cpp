// The store as a player meets it, through the real loop, GL and the forged resources: money earned
// over two levels with the cheat key M, the store tab of the menu panel, the buy question, purchases
// that take the money and are saved, a slot given the take-all bonus, and that bonus charged by
// taken pairs in the next level and used: every free pair leaves the board and pays its score.
// Frames of the store and of the game panel's charging slots are written to the working folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/utf.h"
#include "engine/gui/push_button.h"
#include "engine/scene/font.h"
#include "game/board/layout.h"
#include "game/play/game_panel.h"
#include "game/play/store_catalogue.h"
#include "game/screens/level_complete_screen.h"
#include "game/screens/level_start_screen.h"
#include "game/screens/levels_screen.h"
#include "game/screens/menu_panel.h"
#include "game/screens/message_box.h"
#include "game/screens/packs_screen.h"
#include "game/screens/store_item.h"
#include "game/screens/store_screen.h"
#include "tests/harness/game_gl_test.h"

using namespace KOR;

namespace {

constexpr int TAKE_ALL_ITEM = 0, LANTERN_ITEM = 3, BONUS_SLOT_ITEM = 8, ABILITY_SLOT_ITEM = 9;

class StoreFlowGl : public KC_GAME_GL_TEST {
protected:
    StoreFlowGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) {}

    MAHJONG_STORE_SCREEN& fStore() { return *static_cast<MAHJONG_STORE_SCREEN*>(fManager().fScreen(STORE_SCREEN)); }
    bool fBoxUp() { return fManager().messageBox->fVisible() && !fManager().messageBox->slide.active; }

    // Level `level` of pack 1 started, money added by M, won by U, and back on the levels.
    void fEarnOnLevel(int level) {
        MAHJONG_GAME_MANAGER& m = fManager();
        ASSERT_NO_FATAL_FAILURE(fOpenLevel(level));
        ASSERT_NO_FATAL_FAILURE(fPlay(*fStart().startButton));
        fKey('M');
        fKey('U');
        ASSERT_TRUE(fRunUntil([&] {
            if (m.trophyBox->fVisible() && !m.trophyBox->slide.active) fKey(ENTER);
            return m.currentScreen == LEVEL_COMPLETE_SCREEN && !fComplete().slide.active && !m.trophyBox->fVisible();
        }));
        fKey(ENTER);
        ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == LEVELS_SCREEN && !fLevels().slide.active && fStill(); }));
        m.menuPanel->fFinishAward();
        ASSERT_EQ(m.player.levels[0][level - 1] >= 1, true) << "level " << level << " won";
    }
    // Trophies the play earns (the money of M counts as score) wait for an OK each.
    void fCloseTrophies() {
        MAHJONG_GAME_MANAGER& m = fManager();
        fRunUntil(
            [&] {
                if (m.trophyBox->fVisible() && !m.trophyBox->slide.active) fKey(ENTER);
                return !m.trophyBox->fVisible();
            },
            200);
    }
    // A click on store item `index`, the question confirmed; the money it cost.
    int fBuy(int index, const char* capture = nullptr) {
        MAHJONG_GAME_MANAGER& m = fManager();
        m.menuPanel->fFinishAward();
        const int before = m.player.money;
        const int price = static_cast<int>(fStore().items[static_cast<size_t>(index)]->price);
        fClick(*fStore().items[static_cast<size_t>(index)]->button);
        EXPECT_TRUE(fRunUntil([&] { return fBoxUp(); }, 100));
        EXPECT_EQ(m.messageBox->tag, MAHJONG_STORE_SCREEN::BUY_QUESTION);
        EXPECT_NE(m.messageBox->text.find(fToUtf16(std::to_string(price))), std::u16string::npos)
            << "the question names the price";
        if (capture) fCapture(capture);
        fKey(ENTER);
        fRunUntil([&] { return !m.messageBox->fVisible(); }, 100);
        fRun(4);  // the panel counts down
        m.menuPanel->fFinishAward();
        return before - m.player.money;
    }
    // The saved profile's element of the current player.
    pugi::xml_node fSaved(pugi::xml_document& doc) {
        doc.load_file(fManager().player.filePath.c_str());
        return doc.find_child_by_attribute("player", "name", fManager().player.fNameUtf8().c_str());
    }
    // A free pair with no special tile (the deal's own order first, so the board stays clearable),
    // taken by two clicks.
    bool fTakePlainPair() {
        fCloseTrophies();
        MAHJONG_CHIP *a = nullptr, *b = nullptr;
        auto plain = [](const MAHJONG_CHIP* x, const MAHJONG_CHIP* y) {
            return !x->isspecial && !y->isspecial && MAHJONG_LAYOUT::fIsLegalPair(x, y);
        };
        const std::vector<MAHJONG_CHIP*>& order = fBoard().dealOrder;
        for (size_t i = 0; i + 1 < order.size() && !a; i += 2)
            if (plain(order[i], order[i + 1])) a = order[i], b = order[i + 1];
        for (MAHJONG_CHIP* x : fBoard().chips)
            for (MAHJONG_CHIP* y : fBoard().chips)
                if (!a && plain(x, y)) a = x, b = y;
        if (!a) return false;
        const int moves = fBoard().movesMade;
        fClickChip(a);
        fClickChip(b);
        fRunUntil(
            [&] {
                // A trophy box stops the play, flights included, until it is answered.
                if (fManager().trophyBox->fVisible() && !fManager().trophyBox->slide.active) fKey(ENTER);
                for (const MAHJONG_CHIP* chip : fBoard().chips)
                    if (chip->bRemoved) return false;
                return true;
            },
            200);
        return fBoard().movesMade == moves + 1;
    }
    // The tiles take-all would take now: each free tile with the first later free one of its kind.
    int fFreePairTiles() {
        std::vector<const MAHJONG_CHIP*> used;
        const std::vector<MAHJONG_CHIP*>& chips = fBoard().chips;
        int tiles = 0;
        auto taken = [&](const MAHJONG_CHIP* c) { return std::find(used.begin(), used.end(), c) != used.end(); };
        for (size_t i = 0; i < chips.size(); ++i) {
            if (!chips[i]->bFreee || chips[i]->bRemoved || taken(chips[i])) continue;
            for (size_t j = i + 1; j < chips.size(); ++j)
                if (chips[j]->bFreee && !chips[j]->bRemoved && !taken(chips[j]) &&
                    MAHJONG_LAYOUT::fIsLegalPair(chips[i], chips[j])) {
                    used.push_back(chips[i]);
                    used.push_back(chips[j]);
                    tiles += 2;
                    break;
                }
        }
        return tiles;
    }
};

TEST_F(StoreFlowGl, MoneyFromTwoLevelsBuysTakeAllWhichChargesInTheNextLevelAndTakesTheFreePairs) {
    ASSERT_NO_FATAL_FAILURE(fNewPlayerToPacks("Lin"));
    MAHJONG_GAME_MANAGER& m = fManager();
    m.player.tutorialShow = false;
    fGetConsts()->cheats = true;
    ASSERT_NO_FATAL_FAILURE(fOpenPack(1));
    ASSERT_NO_FATAL_FAILURE(fEarnOnLevel(1));
    ASSERT_NO_FATAL_FAILURE(fEarnOnLevel(2));
    EXPECT_GE(m.player.money, 200000) << "M adds money on both levels";

    // The store tab.
    ASSERT_EQ(m.menuPanel->tabs[MAHJONG_MENU_PANEL::STORE_TAB]->state, 0);
    fClick(*m.menuPanel->tabs[MAHJONG_MENU_PANEL::STORE_TAB]);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == STORE_SCREEN && !fStore().slide.active && fStill(); }))
        << m.currentScreen << " " << m.nextScreen << " " << fStore().slide.active << " " << fStill() << " "
        << fStore().stripX;
    ASSERT_TRUE(fRunUntil([&] { return fBoxUp(); }, 100)) << "the first visit explains the store";
    EXPECT_EQ(m.messageBox->text, m.fText("store_welcome"));
    fKey(ENTER);
    ASSERT_TRUE(fRunUntil([&] { return !m.messageBox->fVisible(); }, 100));
    EXPECT_FALSE(m.player.showShopMsg);
    EXPECT_EQ(fStore().items[TAKE_ALL_ITEM]->level, 1);
    EXPECT_EQ(fStore().items[1]->level, 2) << "the shuffle comes with every player";
    fCapture("store_first_visit.png");

    // Slots and take-all; the money goes, the profile keeps it.
    EXPECT_EQ(fBuy(BONUS_SLOT_ITEM, "store_buy_question.png"), 12000);
    EXPECT_EQ(m.player.bonusSlots, 2);
    EXPECT_EQ(fBuy(BONUS_SLOT_ITEM), 30000);
    EXPECT_EQ(fBuy(TAKE_ALL_ITEM), 2000);
    EXPECT_EQ(m.player.bonuses[0].improvement, 1);
    EXPECT_EQ(fStore().items[TAKE_ALL_ITEM]->level, 2);
    // The item bought says what it now gives, and what the next purchase would.
    const std::vector<std::u16string> lines = fStore().items[TAKE_ALL_ITEM]->fLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], m.fText("store_owned") + u" " + m.fText("bn11"));
    EXPECT_EQ(lines[2], m.fText("store_next") + u" " + m.fText("bn12"));
    EXPECT_EQ(fStore().items[BONUS_SLOT_ITEM]->button->state, 4) << "three bonus slots: sold out";
    for (int level = 1; level <= 4; ++level) fBuy(LANTERN_ITEM);
    EXPECT_EQ(m.player.bonuses[3].improvement, 4);
    EXPECT_EQ(fStore().items[LANTERN_ITEM]->level, 5);
    EXPECT_EQ(fStore().items[LANTERN_ITEM]->button->state, 4);
    EXPECT_EQ(fBuy(ABILITY_SLOT_ITEM), 12000);
    {
        pugi::xml_document doc;
        const pugi::xml_node saved = fSaved(doc);
        EXPECT_EQ(saved.attribute("money").as_int(), m.player.money);
        EXPECT_EQ(saved.attribute("bonus_slots").as_int(), 3);
        EXPECT_EQ(saved.child("bonuses").find_child_by_attribute("bonus", "id", "1").attribute("impr").as_int(), 1);
    }

    // Too little money: the notice, nothing bought.
    const int rich = m.player.money;
    m.player.money = 100;
    fClick(*fStore().items[2]->button);
    ASSERT_TRUE(fRunUntil([&] { return fBoxUp(); }, 100));
    EXPECT_EQ(m.messageBox->text, m.fText("notmoney"));
    fKey(ENTER);
    fRunUntil([&] { return !m.messageBox->fVisible(); }, 100);
    EXPECT_EQ(m.player.bonuses[2].improvement, 0);
    m.player.money = rich;

    // The bought slots take take-all and the lantern: a click puts the next owned bonus there.
    // Seats are listed bonus slots 1..3, then ability slots 1..3.
    auto seat = [&](size_t index) -> const KC_PUSH_BUTTON& { return *fStore().seats[index].button; };
    fClick(seat(1));
    EXPECT_EQ(m.player.bonusSlot[1], 1);
    fClick(seat(2));  // take-all stays in slot 2: the lantern comes to slot 3
    EXPECT_EQ(m.player.bonusSlot[0], 2);
    EXPECT_EQ(m.player.bonusSlot[1], 1);
    EXPECT_EQ(m.player.bonusSlot[2], 4);
    fCapture("store_bought.png");

    // The next level: both bought slots charge with taken pairs.
    fClick(*m.menuPanel->tabs[MAHJONG_MENU_PANEL::CAREER_TAB]);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == PACKS_SCREEN && !fPacks().slide.active && fStill(); }));
    ASSERT_NO_FATAL_FAILURE(fOpenPack(1));
    ASSERT_NO_FATAL_FAILURE(fOpenLevel(3));
    // Dealt again from a deal whose plain pairs outlast the slot's charge: some deals bury them under
    // the special tiles, and the level would be won before the slot is full.
    m.play->nextSeed = 1;
    ASSERT_EQ(m.play->fStartLevel(1, 3), 1);
    ASSERT_TRUE(fRunUntil([&] { return !fBoard().fShuffling(); }));
    ASSERT_NO_FATAL_FAILURE(fPlay(*fStart().startButton));
    MAHJONG_GAME_PANEL& panel = *m.play->panel;
    ASSERT_EQ(panel.boughtBonuses.size(), 2u);
    MAHJONG_BONUS& takeAll = m.player.bonuses[0];
    EXPECT_EQ(takeAll.charge, 0);
    EXPECT_EQ(takeAll.maxCharge, fBoard().balance.bonusCharge[0][0]);
    ASSERT_GT(takeAll.maxCharge, 2);
    ASSERT_TRUE(fTakePlainPair());
    EXPECT_EQ(takeAll.charge, 1);
    EXPECT_EQ(m.player.bonuses[3].charge, 1);
    fCapture("store_panel_two_slots_charging.png");
    for (int pair = 1; pair < takeAll.maxCharge; ++pair) ASSERT_TRUE(fTakePlainPair()) << "pair " << pair + 1;
    EXPECT_EQ(takeAll.charge, takeAll.maxCharge);
    EXPECT_EQ(panel.boughtBonuses[0].button->state, 0) << "charged: the slot wakes";
    fCapture("store_panel_take_all_ready.png");

    // Used: every free pair leaves at once and pays its score.
    fCloseTrophies();
    const int expected = fFreePairTiles();
    ASSERT_GT(expected, 0);
    const int score = panel.fGetScore(), used = m.player.bonusesUsed;
    const size_t before = fBoard().chips.size();
    int flying = 0;
    for (const MAHJONG_CHIP* chip : fBoard().chips) flying -= chip->bRemoved ? 1 : 0;
    fClick(*panel.boughtBonuses[0].button);
    for (const MAHJONG_CHIP* chip : fBoard().chips) flying += chip->bRemoved ? 1 : 0;
    EXPECT_EQ(flying + static_cast<int>(before - fBoard().chips.size()), expected);
    EXPECT_EQ(panel.fGetScore(), score + expected * fBoard().balance.scoreAllClickable);
    EXPECT_EQ(m.player.bonusesUsed, used + 1);
    EXPECT_EQ(takeAll.charge, 0);
    EXPECT_EQ(panel.boughtBonuses[0].button->state, 4);
}

// The store, the game panel and the level-complete panel as a player sees them in English and in
// Russian (the test restarts the game in the other one, as --lang ru starts it). Each
// is written to the working folder as store_<screen>_<en|ru>.png, and every store text fits the
// plate of its column.
TEST_F(StoreFlowGl, TheStoreThePanelAndTheLevelCompletePanelInBothLanguages) {
    ASSERT_NO_FATAL_FAILURE(fNewPlayerToPacks("Lin"));
    for (const std::string language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        const std::string suffix = "_" + language + ".png";
        if (language != "en") {
            fRestartInLanguage(language);
            ASSERT_NO_FATAL_FAILURE(fRunToTitle());
            ASSERT_NO_FATAL_FAILURE(fContinueToPacks());
        }
        MAHJONG_GAME_MANAGER& m = fManager();
        m.player.tutorialShow = false;
        fGetConsts()->cheats = true;
        // A level played: the panel with a pair taken, then won with more money.
        ASSERT_NO_FATAL_FAILURE(fOpenPack(1));
        ASSERT_NO_FATAL_FAILURE(fOpenLevel(1));
        ASSERT_NO_FATAL_FAILURE(fPlay(*fStart().startButton));
        ASSERT_TRUE(fTakePlainPair());
        fCapture("store_panel" + suffix);
        fKey('M');
        fKey('U');
        ASSERT_TRUE(fRunUntil([&] {
            if (m.trophyBox->fVisible() && !m.trophyBox->slide.active) fKey(ENTER);
            return m.currentScreen == LEVEL_COMPLETE_SCREEN && !fComplete().slide.active && !m.trophyBox->fVisible();
        }));
        fRun(60);  // the stars' pulse
        fCapture("store_level_complete" + suffix);
        fKey(ENTER);
        ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == LEVELS_SCREEN && !fLevels().slide.active && fStill(); }));
        m.menuPanel->fFinishAward();

        fClick(*m.menuPanel->tabs[MAHJONG_MENU_PANEL::STORE_TAB]);
        ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == STORE_SCREEN && !fStore().slide.active && fStill(); }));
        if (fRunUntil([&] { return fBoxUp(); }, 40)) {
            fKey(ENTER);
            ASSERT_TRUE(fRunUntil([&] { return !m.messageBox->fVisible(); }, 100));
        }
        if (language == "en") {
            // Something of every kind owned: the items show their owned and next lines.
            for (int item : {TAKE_ALL_ITEM, LANTERN_ITEM, LANTERN_ITEM, BONUS_SLOT_ITEM, 4, 6}) fBuy(item);
            fCloseTrophies();
        }
        fCapture("store_page" + suffix);
        for (size_t i = 0; i < fStore().items.size(); ++i) {
            const STORE_ITEM& item = *fStore().items[i];
            const int side = i < 4 || i == 8 ? 0 : 1;
            const float room =
                MAHJONG_STORE_SCREEN::PLATE_LEFT + MAHJONG_STORE_SCREEN::PLATE_WIDTH - STORE_ITEM::TEXT_RIGHT;
            EXPECT_LE(MAHJONG_STORE_SCREEN::COLUMN_X[side] + MAHJONG_STORE_SCREEN::PLATE_LEFT +
                          MAHJONG_STORE_SCREEN::PLATE_WIDTH,
                      1024.0f);
            EXPECT_LE(m.boldFont->fLineWidthExactW(item.title.c_str()), room) << fToUtf8(item.title);
            for (const std::u16string& line : item.fLines()) {
                EXPECT_NE(line.find(u"not found"), 0u) << "item " << i;
                EXPECT_LE(m.regularFont->fLineWidthExactW(line.c_str()), room) << fToUtf8(line);
            }
        }
        fClick(*m.menuPanel->tabs[MAHJONG_MENU_PANEL::CAREER_TAB]);
        ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == PACKS_SCREEN && !fPacks().slide.active && fStill(); }));
    }
}

}  // namespace
