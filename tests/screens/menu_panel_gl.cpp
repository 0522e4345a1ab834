// The menu panel through the real frame loop and GL: it slides in under a career screen with the
// Career tab pressed, shows the rank, XP and money, counts a finished level's money and XP up after
// its delay (calling the trophy hook with its event at each step), finishes the count at once on
// Back, and Back leads to the title (or, on the levels screen, to the packs).
#include <utility>
#include <vector>

#include "engine/scene/sprite.h"
#include "game/screens/fade_slide.h"
#include "game/screens/menu_panel.h"
#include "tests/harness/game_gl_test.h"

namespace {

using namespace KOR;

// A career screen reduced to what the panel needs from its host: the panel runs first in its
// update and is drawn over the screen's picture.
struct PANEL_HOST : MAHJONG_SCREEN {
    explicit PANEL_HOST(MAHJONG_GAME_MANAGER& manager) : manager(manager) {}
    int fUpdate() override {
        const int chosen = manager.menuPanel->fUpdate();
        if (chosen != MAHJONG_MENU_PANEL::NONE) choices.push_back(chosen);
        return 0;
    }
    void fDraw() override {
        manager.screenBack->fDraw();
        manager.menuPanel->fDraw();
    }
    MAHJONG_GAME_MANAGER& manager;
    std::vector<int> choices;
};

class MenuPanelGl : public KC_GAME_GL_TEST {
protected:
    MenuPanelGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) {}
    // The title with a named player, the packs screen stood in for by a panel host.
    void fRunToPacks() {
        fRunToTitle();
        MAHJONG_GAME_MANAGER& m = fManager();
        auto host = std::make_unique<PANEL_HOST>(m);
        packs = host.get();
        m.fSetScreen(PACKS_SCREEN, std::move(host));
        m.player.name = u"Ann";
        m.player.XP = 20.0f;
        m.player.money = 880;
        m.fRebuildMenus();  // as a change of player does
        fClick(*fTitle().play);
        ASSERT_TRUE(fRunUntil(
            [&] { return m.currentScreen == PACKS_SCREEN && !m.menuPanelSlide.active && !m.screenFade.active; }));
    }
    // A level finished with 120 more money and 6 more XP than it began with; the flow goes on to
    // the packs, where the panel counts the gains up.
    void fFinishLevel() {
        MAHJONG_GAME_MANAGER& m = fManager();
        m.award.moneyTarget = m.player.money;  // what entering the level remembered
        m.award.xpTarget = static_cast<int>(m.player.XP);
        m.player.money += 120;
        m.player.XP += 6.0f;
        m.currentScreen = LEVEL_COMPLETE_SCREEN;
        m.nextScreen = PACKS_SCREEN;
        m.loadMenus();
        ASSERT_TRUE(m.award.counting);
    }
    PANEL_HOST* packs = nullptr;
};

TEST_F(MenuPanelGl, SlidesInWithRankMoneyAndTheCareerTabPressed) {
    fRunToPacks();
    MAHJONG_GAME_MANAGER& m = fManager();
    MAHJONG_MENU_PANEL& panel = *m.menuPanel;
    EXPECT_FLOAT_EQ(m.menuPanelX, fGetConsts()->startOffset + MAHJONG_MENU_PANEL::SHOWN_OFFSET);
    EXPECT_EQ(panel.tabs[MAHJONG_MENU_PANEL::CAREER_TAB]->state, 3) << "the pressed tab ignores clicks";
    for (int tab : {MAHJONG_MENU_PANEL::TROPHIES_TAB, MAHJONG_MENU_PANEL::OPTIONS_TAB, MAHJONG_MENU_PANEL::HELP_TAB})
        EXPECT_EQ(panel.tabs[tab]->state, 0) << "tab " << tab << " opens the shelf or its overlay";
    EXPECT_FLOAT_EQ(panel.tabs[0]->node->position.x, m.menuPanelX + MAHJONG_MENU_PANEL::TAB_X);
    EXPECT_FLOAT_EQ(panel.backButton->node->position.x, m.menuPanelX + MAHJONG_MENU_PANEL::BACK_X);
    // 20 XP with the forged ranks (Novice from 15, Experienced from 40).
    EXPECT_EQ(panel.rankTitle, m.fText("Novice"));
    EXPECT_FALSE(panel.rankTitle.empty());
    EXPECT_EQ(panel.xpGoal, 40);
    EXPECT_NEAR(panel.xpFill, 0.2f, 1e-5f);
    fCapture("menu_panel.png");
    // The pressed tab does nothing when clicked.
    fClick(*panel.tabs[MAHJONG_MENU_PANEL::CAREER_TAB]);
    EXPECT_TRUE(packs->choices.empty());
}

TEST_F(MenuPanelGl, AwardCounterCountsUpAfterItsDelayOneStepAtATime) {
    fRunToPacks();
    MAHJONG_GAME_MANAGER& m = fManager();
    MAHJONG_MENU_PANEL& panel = *m.menuPanel;
    std::vector<int> events;
    panel.onTrophyEvent = [&events](int event) { events.push_back(event); };
    fFinishLevel();
    EXPECT_EQ(m.player.money, 880) << "the count starts from the old values";
    EXPECT_FLOAT_EQ(m.player.XP, 20.0f);

    const MAHJONG_SCREEN_EFFECTS& fx = m.effects;
    ASSERT_GT(fx.awardEffectDelay, 0.0f);
    ASSERT_GT(fx.awardIncrDelay, 0.0f);
    struct Step {
        int pass, money;
        float xp;
    };
    std::vector<Step> steps;
    const int start = harness->pass;
    bool captured = false;
    int money = m.player.money;
    float xp = m.player.XP;
    int inView = -1;  // the pass the panel had come to rest in
    ASSERT_TRUE(m.menuPanelSlide.active) << "the panel slides in after the level";
    for (int i = 0; i < 600 && m.award.counting; ++i) {
        if (!captured && steps.size() == 3)
            captured = (fCapture("menu_panel_counting.png"), true);
        else
            fRun(1);
        if (inView < 0 && !m.menuPanelSlide.active) inView = harness->pass - start;
        if (m.player.money != money || m.player.XP != xp) {
            EXPECT_GE(inView, 0) << "the count waits until the panel is in view";
            steps.push_back({harness->pass - start, m.player.money, m.player.XP});
            money = m.player.money;
            xp = m.player.XP;
        }
    }
    ASSERT_FALSE(m.award.counting);
    EXPECT_EQ(m.player.money, 1000);
    EXPECT_FLOAT_EQ(m.player.XP, 26.0f);
    ASSERT_GE(steps.size(), 6u) << "one XP per step";
    EXPECT_GE((steps[0].pass - inView) * passMs / 1000.0f + 1e-4f, fx.awardEffectDelay)
        << "nothing moves before the delay, counted from the panel's arrival";
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(steps[i].money, 1000) << "the money never passes its target";
        EXPECT_FLOAT_EQ(steps[i].xp, std::min(21.0f + static_cast<float>(i), 26.0f));
        if (i > 0) {
            EXPECT_GT(steps[i].money + steps[i].xp, steps[i - 1].money + steps[i - 1].xp);
            EXPECT_GE((steps[i].pass - steps[i - 1].pass) * passMs / 1000.0f + 1e-4f, fx.awardIncrDelay);
        }
    }
    EXPECT_EQ(events, std::vector<int>(steps.size(), MAHJONG_MENU_PANEL::AWARD_TROPHY_EVENT));
    EXPECT_EQ(panel.rankTitle, m.fText("Novice"));
    EXPECT_EQ(panel.xpGoal, 40);
}

TEST_F(MenuPanelGl, BackFinishesTheCountAndLeadsToTheTitle) {
    fRunToPacks();
    MAHJONG_GAME_MANAGER& m = fManager();
    MAHJONG_MENU_PANEL& panel = *m.menuPanel;
    m.player.XP = 36.0f;
    m.player.trophies = {4, 5};  // the ranks' trophies are earned: no award box holds the count
    fFinishLevel();
    ASSERT_TRUE(fRunUntil([&] { return m.player.money > 880; }));
    ASSERT_TRUE(m.award.counting);
    fClick(*panel.backButton);
    EXPECT_FALSE(m.award.counting);
    EXPECT_EQ(m.player.money, 1000) << "Back sets the final values at once";
    EXPECT_FLOAT_EQ(m.player.XP, 42.0f);
    EXPECT_EQ(panel.rankTitle, m.fText("Experienced")) << "the rank follows the final XP";
    EXPECT_EQ(packs->choices, std::vector<int>{MAHJONG_MENU_PANEL::BACK});
    EXPECT_EQ(m.nextScreen, TITLE_SCREEN);
    EXPECT_TRUE(m.screenFade.active && m.screenFade.fadeIn) << "the mask darkens while the panel leaves";
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == TITLE_SCREEN; }));
    EXPECT_LT(m.menuPanelX, -2.0f);
    ASSERT_TRUE(fRunUntil([&] { return !fTitle().panelSlide.active && !m.screenFade.active; }));
    EXPECT_EQ(fAlpha(*m.blackMask), 0);
}

TEST_F(MenuPanelGl, BackOnTheLevelsScreenLeadsToThePacks) {
    fRunToPacks();
    MAHJONG_GAME_MANAGER& m = fManager();
    auto levels = std::make_unique<PANEL_HOST>(m);
    PANEL_HOST* host = levels.get();
    m.fSetScreen(LEVELS_SCREEN, std::move(levels));
    m.currentScreen = LEVELS_SCREEN;
    const float x = m.menuPanelX;
    fClick(*m.menuPanel->backButton);
    EXPECT_EQ(host->choices, std::vector<int>{MAHJONG_MENU_PANEL::BACK});
    EXPECT_EQ(m.nextScreen, PACKS_SCREEN);
    EXPECT_FALSE(m.menuPanelSlide.active) << "the panel stays for the packs";
    EXPECT_FALSE(m.screenFade.active);
    fRun(10);
    EXPECT_FLOAT_EQ(m.menuPanelX, x);
    EXPECT_EQ(m.currentScreen, LEVELS_SCREEN) << "the levels screen changes screens once its buttons are out";
}

}  // namespace
