// Tile effects: flights, trails, point pop-ups, overlay fades, the hurried fall-in and the special
// view's phases.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "tests/play/play_fixture.h"

using play_test::PlayFixture;

namespace {

// Steps tile animations by hand and checks the state they leave after known amounts of time. The
// tests change the effect settings on the fixture's layout, start an effect, set the global frame
// delta, and then call fUpdateChipEffects for one chip or fUpdateEffects for the layout as a
// whole. The delta stays as set until it is written again, so the updates in between all advance
// by that amount. The last test draws instead: it puts a recording backend behind the global
// renderer and counts the quads that reach it.
class TileEffects : public PlayFixture {
protected:
    // Advances the chip's effects in steps of dt until its flight ends; returns the time it took.
    float fFly(MAHJONG_CHIP* chip, float dt, int maxPoints = 1 << 30, int* mostPoints = nullptr) {
        // The default maxPoints of 1 << 30 amounts to no limit on the trail. The 100 s bound in
        // the loop keeps a flight that never ends from hanging the test.
        KOR::gFrameDelta = dt;
        float t = 0.0f;
        int most = 0;
        while (!layout->fUpdateChipEffects(chip) && t < 100.0f) {
            t += dt;
            most = std::max(most, static_cast<int>(chip->trailPoints.size()));
            EXPECT_LE(most, maxPoints);
        }
        if (mostPoints) *mostPoints = most;
        // The call that ends the flight leaves the loop before t grows, so its step is added here:
        // with dt 0.1 and a 0.6 s flight, five calls bring t to 0.5 and the sixth makes 0.6.
        return t + dt;
    }
};

TEST_F(TileEffects, FlightFollowsTheCurveAndEndsAtItsDuration) {
    MAHJONG_CHIP* chip = fTile(0, 0, 1);
    layout->effects.flightDuration = 1.0f;
    layout->effects.flightMidX = 500.0f;
    layout->effects.flightMidY = -200.0f;
    layout->effects.flightEndX = 1000.0f;
    layout->effects.flightEndY = 0.0f;
    // Copied, because the flight overwrites chip->pos and the expected midpoint needs the place it
    // left from.
    const KOR::KC_VEC2 start = chip->pos;
    layout->fTakeChip(chip);
    KOR::gFrameDelta = 0.5f;
    EXPECT_FALSE(layout->fUpdateChipEffects(chip));
    // Halfway along a quadratic Bezier curve the start, middle and end points weigh 0.25, 0.5 and
    // 0.25. The y sum below has no third term because the end lies at 0.
    EXPECT_FLOAT_EQ(chip->pos.x, 0.25f * start.x + 0.5f * 500.0f + 0.25f * 1000.0f);
    EXPECT_FLOAT_EQ(chip->pos.y, 0.25f * start.y + 0.5f * -200.0f);
    EXPECT_TRUE(layout->fUpdateChipEffects(chip));
    // bRemoved holds while the chip flies and is clear again once the flight has ended.
    EXPECT_FALSE(chip->bRemoved);
    EXPECT_FLOAT_EQ(chip->pos.x, 1000.0f);
    EXPECT_FLOAT_EQ(chip->pos.y, 0.0f);
}

TEST_F(TileEffects, TrailKeepsItsLengthAndEmptiesAfterItsDuration) {
    MAHJONG_CHIP* chip = fTile(0, 0, 1);
    // Longer than the 2 s simulated below, so the trail has to empty by its own duration while the
    // chip is still in the air.
    layout->effects.flightDuration = 3.0f;
    layout->fTakeChip(chip);
    chip->trailFrequency = 0.05f;
    chip->trailLength = 5;
    chip->trailDuration = 1.0f;
    int most = 0;
    KOR::gFrameDelta = 0.01f;
    float t = 0.0f;
    for (; t < 1.0f; t += 0.01f) {
        layout->fUpdateChipEffects(chip);
        most = std::max(most, static_cast<int>(chip->trailPoints.size()));
        ASSERT_LE(chip->trailPoints.size(), 5u);
    }
    // Shows that the trail really filled up; an empty one would pass the limit of 5 as well.
    EXPECT_GE(most, 4);
    for (; t < 2.0f; t += 0.01f) layout->fUpdateChipEffects(chip);
    EXPECT_TRUE(chip->trailPoints.empty());
}

TEST_F(TileEffects, PopupEndsAfterItsTimeOrWithItsTile) {
    layout->effects.ptsFadeTime = 0.2f;
    layout->effects.ptsDelayTime = 0.5f;
    layout->effects.ptsHeight = 40;
    MAHJONG_CHIP* longFlight = fTile(0, 0, 1);
    layout->effects.flightDuration = 2.0f;
    layout->fTakeChip(longFlight);
    longFlight->points = 30;
    KOR::gFrameDelta = 0.1f;
    // The pop-up lasts its delay and two fades, 0.5 + 2 * 0.2 = 0.9 s. Eight steps stop short of
    // that; the ninth reaches it and sets points to 0.
    for (int i = 0; i < 8; ++i) layout->fUpdateChipEffects(longFlight);
    EXPECT_EQ(longFlight->points, 30);  // 0.8 s
    layout->fUpdateChipEffects(longFlight);
    EXPECT_EQ(longFlight->points, 0);  // 0.9 s: gone

    MAHJONG_CHIP* shortFlight = fTile(8, 0, 1);
    // Shorter than the pop-up's 0.9 s, so this time the flight ends first.
    layout->effects.flightDuration = 0.6f;
    layout->fTakeChip(shortFlight);
    shortFlight->points = 30;
    // The tolerance is just over one step, since summing 0.1f may cost or save a frame.
    EXPECT_NEAR(fFly(shortFlight, 0.1f), 0.6f, 0.11f);
    EXPECT_EQ(shortFlight->points, 30);  // the chip is erased with its pop-up
}

TEST_F(TileEffects, HighlightKeepsFadingDuringTheFlight) {
    MAHJONG_CHIP* chip = fTile(0, 0, 1);
    chip->fStartFade(&chip->highlightAlpha, 200, 1.0f);
    layout->fTakeChip(chip);
    KOR::gFrameDelta = 0.25f;
    layout->fUpdateChipEffects(chip);
    // A quarter of the one-second fade from 0 to 200.
    EXPECT_EQ(chip->highlightAlpha, 50);
    EXPECT_TRUE(chip->bRemoved);
}

TEST_F(TileEffects, PausingReplacesTheDarkOverlayFade) {
    KOR::KC_SPRITE dark(static_cast<KOR::KC_TEXTURE*>(nullptr));
    KOR::KC_SPRITE pause(static_cast<KOR::KC_TEXTURE*>(nullptr));
    dark.fSetColor(0x00102030);
    pause.fSetColor(0x00000000);
    layout->fStartOverlayFade(&dark, 1.0f, true);
    KOR::gFrameDelta = 0.5f;
    layout->fUpdateEffects();
    // Half of the fade gives alpha 0.5 * 255 = 127.5, cut to 0x7F; the colour bytes stay as they
    // were.
    EXPECT_EQ(dark.fGetCornerColor(0), 0x7F102030u);
    layout->pauseOverlay = &pause;
    fGetConsts()->pauseFade = 0.4f;
    // The layout runs a single overlayFade, so starting the pause fade drops the dark one wherever
    // it stands.
    layout->fSetPaused(true);
    KOR::gFrameDelta = 0.2f;
    layout->fUpdateEffects();
    EXPECT_EQ(dark.fGetCornerColor(0), 0x7F102030u);  // left where it was
    EXPECT_EQ(pause.fGetCornerColor(0) >> 24, 127u);
    layout->fUpdateEffects();
    layout->fUpdateEffects();
    EXPECT_EQ(pause.fGetCornerColor(0), 0xFF000000u);
    EXPECT_FALSE(layout->overlayFade.active);
    // The sprite is a local of this test, so the layout must not keep its address.
    layout->pauseOverlay = nullptr;
}

TEST_F(TileEffects, ClickDuringTheFallInHurriesTheLaterLevels) {
    for (int level = 0; level < 3; ++level) layout->fAddChip(0, 0, level)->type = 1;
    layout->showLevelTime = 1.0f;
    layout->effects.showLevelSpeedUp = 0.5f;
    layout->fStartFallIn(true);
    KOR::gFrameDelta = 0.1f;
    layout->fUpdateEffects();
    // Holding the button at -1 for exactly one update makes a single click.
    input->keys[KOR::KEY_LEFT_BUTTON] = -1;
    layout->fUpdateEffects();
    input->keys[KOR::KEY_LEFT_BUTTON] = 0;
    // The offset is added to showLevelTime for the levels still to come: 1.0 - 0.5 = 0.5 s each.
    // Two of level 0's ten frames have passed by now, which leaves the 8 in the sum below.
    EXPECT_FLOAT_EQ(MAHJONG_LAYOUT::speedUp, -0.5f);
    int frames = 0;
    while (layout->fallIn.active && frames < 1000) {
        layout->fUpdateEffects();
        ++frames;
    }
    // Level 0 takes its full second, levels 1 and 2 half a second each.
    EXPECT_NEAR(frames, 8 + 5 + 5, 3);
    // speedUp is static, so a value left over would shorten the next fall-in too.
    EXPECT_FLOAT_EQ(MAHJONG_LAYOUT::speedUp, 0.0f);
}

TEST_F(TileEffects, SpecialViewHidesLevelsWaitsForAClickAndShowsThemAgain) {
    for (int level = 0; level < 3; ++level) layout->fAddChip(2.0f * static_cast<float>(level), 0, level)->type = 1;
    layout->effects.hideSpeed = 0.2f;
    layout->effects.hideLayerDelay = 0.1f;
    layout->effects.showSpeed = 0.2f;
    layout->effects.showDelay = 0.1f;
    layout->fStartSpecialView();
    auto& v = layout->specialView;
    EXPECT_EQ(v.level, 2);
    KOR::gFrameDelta = 0.1f;
    layout->fUpdateEffects();
    // Half of hideSpeed has passed, so the top level is half faded: 127.5 cut to 127.
    EXPECT_EQ(v.alpha, 127);
    int frames = 0;
    while (v.running && frames < 100) {
        layout->fUpdateEffects();
        ++frames;
    }
    EXPECT_TRUE(v.waiting);
    EXPECT_EQ(v.level, 0);
    EXPECT_EQ(v.alpha, 0);
    layout->fUpdateEffects();
    EXPECT_TRUE(v.waiting);  // no click yet
    input->keys[KOR::KEY_LEFT_BUTTON] = -1;
    layout->fUpdateEffects();
    input->keys[KOR::KEY_LEFT_BUTTON] = 0;
    EXPECT_TRUE(v.running);
    EXPECT_EQ(v.level, -1);  // the empty period before level 0
    int levelsShown = 0, last = -1;
    // frames is not reset, so both loops share the bound of 200.
    while (v.running && frames < 200) {
        layout->fUpdateEffects();
        // Both halves of the comma expression belong to the if. Because last starts at -1, the
        // empty period is not counted.
        if (v.level != last) ++levelsShown, last = v.level;
        ++frames;
    }
    EXPECT_FALSE(v.running);
    EXPECT_FALSE(v.waiting);
    EXPECT_EQ(levelsShown, 4);  // 0, 1, 2 and the end past the top
}

}  // namespace

namespace {

// The special view's message as a player reads it: every letter drawn, whatever its alphabet.
TEST_F(TileEffects, SpecialViewWritesItsMessageInAnyAlphabet) {
    auto* device = new KOR::KC_RECORDING_BACKEND;  // owned by the render device
    KOR::KC_RENDER render(device);
    KOR::KC_RENDER* saved = KOR::gRender;
    KOR::gRender = &render;
    {
        KOR::KC_LOG_CAPTURE quiet;
        ASSERT_EQ(render.fInit(nullptr, 0.1f, 0.0f), 1);
    }
    pugi::xml_document description;
    // The ids are decimal code points: 1065 is U+0429, 1105 is U+0451, 232 is U+00E8 and 48 is the
    // digit 0. The blank has no entry.
    ASSERT_TRUE(description.load_string("<font><common lineHeight=\"20\"/><chars count=\"4\">"
                                        "<char id=\"1065\" x=\"0\" y=\"0\" width=\"10\" height=\"20\"/>"
                                        "<char id=\"1105\" x=\"10\" y=\"0\" width=\"10\" height=\"20\"/>"
                                        "<char id=\"232\" x=\"20\" y=\"0\" width=\"10\" height=\"20\"/>"
                                        "<char id=\"48\" x=\"30\" y=\"0\" width=\"10\" height=\"20\"/>"
                                        "</chars></font>"));
    KOR::KC_FONT font;
    KOR::KC_TEXTURE* page = render.fCreateTexture(64, 32);
    {
        KOR::KC_LOG_CAPTURE quiet;
        font.fInitFromDocument(&description, page, 64);
    }
    layout->messageFont = &font;
    layout->specialViewMessage = u"\u0429\u0451\u00E8 0";  // Щё, è, a blank and a digit
    // Set directly, which skips the hiding phases and goes straight to the state tested here.
    layout->specialView.waiting = true;
    ASSERT_EQ(render.fBeginFrame(), 1);
    layout->fDrawGame(false);
    // Quads are queued in batches; the flush hands the last batch to the device before the draws
    // are counted.
    render.fFlush();
    int letters = 0;
    // Letters are recognised by the font page's texture and take four vertices each. Five
    // characters give four quads, as the blank draws none.
    for (const KOR::KC_RECORDING_BACKEND::DRAW& draw : device->draws)
        if (draw.texture == page->handle) letters += static_cast<int>(draw.vertices.size() / 4);
    EXPECT_EQ(letters, 4);
    KOR::gRender = saved;
}

}  // namespace
