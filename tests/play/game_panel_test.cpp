// The game panel: multiplier numbers, the multiplier flash cycles, the full-bonus flash, the slots'
// frames and their places, drawn through the recording backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/gui/animation_bar.h"
#include "engine/gui/push_button.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/play/player_profile.h"
#include "tests/harness/current_input.h"

namespace {

class GamePanel : public ::testing::Test {
protected:
    void SetUp() override { panel = std::make_unique<MAHJONG_GAME_PANEL>(&player); }
    KOR::KC_CURRENT_INPUT input;
    KOR::KC_LOG_CAPTURE log;
    MAHJONG_PLAYER player;
    std::unique_ptr<MAHJONG_GAME_PANEL> panel;
};

TEST_F(GamePanel, ConstructionLogsScoreAndMultiplier) {
    EXPECT_TRUE(log.fHasLine(" score = 0"));
    EXPECT_TRUE(log.fHasLine(" multiplier = 1"));
    panel->fPlaceSlots();
    EXPECT_TRUE(log.fHasLine(std::string(41, '-') + std::string(96, '*')));
}

TEST_F(GamePanel, MultiplierAboveTwentyKeepsTheLastFrame) {
    // Texture coordinates are what a frame selection changes; give the strip a width to divide.
    panel->fSetMultiplier(20);
    const float u20 = panel->numbers->vertices[0].u;
    panel->fSetMultiplier(3);
    EXPECT_NE(panel->numbers->vertices[0].u, u20);
    EXPECT_FLOAT_EQ(panel->numbers->vertices[0].u, 2.0f / 20.0f);
    panel->fSetMultiplier(20);
    panel->fSetMultiplier(25);
    EXPECT_EQ(panel->fGetMultiplier(), 25);
    EXPECT_FLOAT_EQ(panel->numbers->vertices[0].u, u20);
    EXPECT_FLOAT_EQ(panel->selectedNumbers->vertices[0].u, u20);
    panel->fSetMultiplier(0);
    EXPECT_EQ(panel->fGetMultiplier(), 1);
}

TEST_F(GamePanel, MultiplierFlashRunsItsCycles) {
    MAHJONG_PANEL_EFFECTS e;
    e.fadeTime = 0.2f;
    e.delayTime = 0.1f;
    e.ciclesCount = 3;
    panel->fSetEffects(e);
    panel->fRestartMultiplierFlash();
    int frames = 0, litFrames = 0;
    unsigned peak = 0;
    while (panel->flashActive && frames < 1000) {
        panel->fUpdate(0.05f);
        const unsigned alpha = panel->greenMultiplier->fGetCornerColor(0) >> 24;
        peak = std::max(peak, alpha);
        litFrames += alpha == 255;
        ++frames;
    }
    EXPECT_EQ(peak, 255u);
    EXPECT_EQ(panel->cycleCounter, 2);
    // One cycle: fade in 0.2 s, hold 0.1 s, fade out 0.2 s, hold 0.1 s, in 0.05 s frames (+ the
    // frames that only cross the boundaries).
    EXPECT_GE(frames, 3 * 12);
    EXPECT_LE(frames, 3 * 16);
    EXPECT_GE(litFrames, 3 * 2) << "each cycle holds at full brightness for 0.1 s";
}

TEST_F(GamePanel, FullBonusFlashesItsCountThenStops) {
    MAHJONG_PANEL_EFFECTS e;
    e.scaleDur = 0.1f;
    e.fadeDurr = 0.1f;
    e.flashDelay = 0.1f;
    e.flashCount = 2;
    e.incrToScale = 0.5f;
    panel->fSetEffects(e);
    panel->fShowBonusReady();
    float t = 0.0f;
    while (panel->bonusReady && t < 10.0f) {
        panel->fUpdate(0.05f);
        t += 0.05f;
    }
    EXPECT_NEAR(t, 0.6f, 0.11f);
    EXPECT_EQ(panel->readyFlashesDone, 2);
}

TEST_F(GamePanel, EscapeOrTheMenuButtonAsksForThePause) {
    EXPECT_FALSE(panel->fUpdate(0.01f));
    input.keys[KOR::KEY_ESCAPE] = -1;
    EXPECT_TRUE(panel->fUpdate(0.01f));
}

TEST_F(GamePanel, SlotFramesFollowThePlayersSlots) {
    auto* backend = static_cast<KOR::KC_RECORDING_BACKEND*>(KOR::fCreateRecordingBackend());
    KOR::KC_RENDER render(backend);
    ASSERT_EQ(render.fInit(nullptr, 0.1f, 0.0f), 1);
    KOR::gRender = &render;
    MAHJONG_GAME_PANEL drawn(&player);  // built with the device's stand-in texture
    drawn.slideOffset = 0.0f;
    drawn.fPlaceSlots();
    // Quads drawn centred on (x, y), read from the recorded geometry.
    auto quadsAt = [&](float x, float y) {
        int count = 0;
        for (const auto& draw : backend->draws)
            for (size_t q = 0; q + 3 < draw.vertices.size(); q += 4)
                count += (draw.vertices[q].x + draw.vertices[q + 2].x) / 2.0f == x &&
                         (draw.vertices[q].y + draw.vertices[q + 2].y) / 2.0f == y;
        return count;
    };
    auto drawFrame = [&] {
        backend->fClearRecord();
        ASSERT_EQ(render.fBeginFrame(), 1);
        drawn.fDraw(nullptr, 0, "00:00", 0, &player);
        render.fEndFrame();
    };
    player.abilitySlots = 1;
    player.bonusSlots = 1;
    drawFrame();
    EXPECT_EQ(quadsAt(1024.0f - 60.0f, 768.0f - 160.0f), 0);
    EXPECT_GE(quadsAt(1024.0f - 60.0f, 768.0f - 70.0f), 3);  // frame, button, icon (and bar) share the slot
    const int first = quadsAt(1024.0f - 60.0f, 768.0f - 70.0f);
    player.bonusSlots = 2;
    drawFrame();
    // The second frame stands 90 pixels above the first: below it the picture ends.
    EXPECT_EQ(quadsAt(1024.0f - 60.0f, 768.0f - 160.0f), 1);
    EXPECT_EQ(quadsAt(1024.0f - 60.0f, 768.0f - 70.0f), first);
    EXPECT_EQ(quadsAt(60.0f, 768.0f - 160.0f), 0);
    // A bonus put into the bought slot brings its button, symbol and charge ring there.
    player.bonuses[0].improvement = 1;
    player.bonusSlot[1] = 1;
    drawn.fBuildBoughtSlots(player);
    drawFrame();
    EXPECT_EQ(quadsAt(1024.0f - 60.0f, 768.0f - 160.0f), 4);
    ASSERT_EQ(drawn.boughtBonuses.size(), 1u);
    EXPECT_EQ(drawn.boughtBonuses[0].button->state, 4);  // inert until charged
    EXPECT_TRUE(drawn.fBonusInPlace());
    KOR::gRender = nullptr;
}

// The multiplier's dial lies wholly in the window, and its number stays readable all through the
// flash: the flash lights it up and fades, it never takes the number away.
TEST_F(GamePanel, TheMultiplierDialIsWholeAndItsNumberShowsThroughTheFlash) {
    auto* backend = static_cast<KOR::KC_RECORDING_BACKEND*>(KOR::fCreateRecordingBackend());
    KOR::KC_RENDER render(backend);
    ASSERT_EQ(render.fInit(nullptr, 0.1f, 0.0f), 1);
    KOR::gRender = &render;
    MAHJONG_GAME_PANEL drawn(&player);
    drawn.fSetBarY(0.0f);
    MAHJONG_PANEL_EFFECTS e;
    e.fadeTime = 0.2f;
    e.delayTime = 0.3f;
    e.ciclesCount = 2;
    drawn.fSetEffects(e);
    drawn.fSetMultiplier(3);
    const float numberX = drawn.multiplierDial->node.position.x + 2.0f;
    // The most opaque quad drawn about the number's place, and the top of everything drawn there. A
    // frame the device skips (the same picture as on screen) leaves both as they were.
    auto drawFrame = [&](unsigned& opaque, float& top) {
        backend->fClearRecord();
        ASSERT_EQ(render.fBeginFrame(), 1);
        drawn.fDraw(nullptr, 0, "00:00", 0, &player);
        render.fEndFrame();
        if (backend->draws.empty()) return;
        opaque = 0;
        top = 1e9f;
        for (const auto& draw : backend->draws)
            for (size_t q = 0; q + 3 < draw.vertices.size(); q += 4) {
                const float cx = (draw.vertices[q].x + draw.vertices[q + 2].x) / 2.0f;
                if (cx != numberX && cx != numberX - 2.0f) continue;
                top = std::min({top, draw.vertices[q].y, draw.vertices[q + 2].y});
                if (cx == numberX) opaque = std::max(opaque, draw.vertices[q].color >> 24);
            }
    };
    unsigned opaque = 0;
    float top = 0.0f;
    drawFrame(opaque, top);
    EXPECT_EQ(opaque, 255u);
    EXPECT_GE(top, 0.0f) << "the dial's top lies above the window";
    drawn.fRestartMultiplierFlash();
    for (int frame = 0; frame < 200 && drawn.flashActive; ++frame) {
        drawn.fUpdate(0.05f);
        drawFrame(opaque, top);
        EXPECT_EQ(opaque, 255u) << "frame " << frame << ": the number is not shown whole";
    }
    EXPECT_FALSE(drawn.flashActive);
    KOR::gRender = nullptr;
}

}  // namespace
