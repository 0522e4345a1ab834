// The particle system: spawn timing, life and motion, the three key colours, spawn areas, the
// maximum, and drawing every live particle with one point-sprite call.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/render_state.h"
#include "engine/scene/particle_system.h"
#include "tests/scene/recorded_render.h"

namespace KOR {
namespace {

class Particles : public KC_RECORDED_RENDER {
protected:
    void SetUp() override {
        KC_RECORDED_RENDER::SetUp();
        savedRandom = gRandom;
        random.fSetSeed(12345);
        gRandom = &random;
    }
    void TearDown() override {
        gRandom = savedRandom;
        gFrameDelta = 0.0f;
        KC_RECORDED_RENDER::TearDown();
    }
    void fUpdates(KC_PARTICLE_SYSTEM& system, int n, float dt) {
        gFrameDelta = dt;
        for (int i = 0; i < n; ++i) system.fUpdate();
    }
    static std::vector<KC_PARTICLE*> fLive(const KC_PARTICLE_SYSTEM& system) {
        std::vector<KC_PARTICLE*> list;
        for (KC_PARTICLE* p = system.live; p; p = p->fNext()) list.push_back(p);
        return list;
    }

    KC_RANDOM random{0};
    KC_RANDOM* savedRandom = nullptr;
};

TEST_F(Particles, DefaultsSpawnOncePerSecondAndLiveTwoSeconds) {
    KC_PARTICLE_SYSTEM system(fTexture(8, 12), nullptr);
    EXPECT_EQ(system.templ.size, 12.0f);  // the texture's height
    EXPECT_EQ(system.templ.color, 0xFFFFFFFFu);
    EXPECT_EQ(system.state,
              KC_STATE::ALPHA_BLEND | KC_STATE::FILTER_POINT | KC_STATE::POINT_SPRITES | KC_STATE::TEXTURED);
    system.emitting = true;
    // Quarter-second updates: spawns on updates 1, 5, 9, 13; the first particle's life is below 0
    // after nine updates of -1/8 and it goes on the tenth.
    const int counts[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 2, 2, 3};
    for (int i = 0; i < 13; ++i) {
        fUpdates(system, 1, 0.25f);
        EXPECT_EQ(system.count, counts[i]) << "update " << i + 1;
        EXPECT_EQ(static_cast<int>(fLive(system).size()), system.count);
    }
}

TEST_F(Particles, ParticlesAgeAndFallUnderTheAcceleration) {
    KC_PARTICLE_SYSTEM system(fTexture(4, 4), nullptr);
    system.fStart();
    ASSERT_EQ(system.count, 1);
    KC_PARTICLE* p = system.live;
    system.emitting = false;
    fUpdates(system, 1, 0.25f);
    EXPECT_FLOAT_EQ(p->life, 1.0f - 0.25f / 2.0f);
    EXPECT_FLOAT_EQ(p->velocity.y, 150.0f + 140.0f * 0.25f);
    EXPECT_FLOAT_EQ(p->y, 185.0f * 0.25f);
    fUpdates(system, 1, 0.25f);
    EXPECT_FLOAT_EQ(p->y, 185.0f * 0.25f + 220.0f * 0.25f);
    EXPECT_FLOAT_EQ(p->x, 0.0f);
}

TEST_F(Particles, ColourRunsThroughTheThreeKeys) {
    KC_PARTICLE_SYSTEM system(fTexture(4, 4), nullptr);
    system.fStart();
    system.emitting = false;
    KC_PARTICLE* p = system.live;
    EXPECT_EQ(p->color, 0xFFFFFFFFu);  // birth: the start colour
    // The keys themselves come out exactly; between them each channel is the straight mix.
    struct KEY {
        int updates;  // of 1/8 of the life each
        float life;
        uint32_t color;
        int tolerance;
    };
    const KEY keys[] = {
        {2, 0.75f, 0xFF80FF80, 1},  // half-way from white to green
        {4, 0.5f, 0xFF00FF00, 0},   // the middle colour
        {6, 0.25f, 0xC480FB00, 1},  // half-way from green to the end colour
        {8, 0.0f, 0x88FFF700, 0},   // the end colour
    };
    int done = 0;
    for (const KEY& key : keys) {
        fUpdates(system, key.updates - done, 0.25f);
        done = key.updates;
        EXPECT_FLOAT_EQ(p->life, key.life);
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(static_cast<int>((p->color >> shift) & 0xFF), static_cast<int>((key.color >> shift) & 0xFF),
                        key.tolerance)
                << "at life " << key.life << ", bits " << shift;
    }
}

TEST_F(Particles, SpawnAreasAndSpread) {
    KC_PARTICLE_SYSTEM system(fTexture(4, 4), nullptr);
    system.maximum = 100000;
    system.emitting = true;
    system.originX = 300;
    system.originY = 200;
    system.radius = 40;
    system.spread = 1.0f;
    system.fBurstHere(500);
    for (KC_PARTICLE* p : fLive(system)) {
        EXPECT_LE(std::hypot(p->x - 300, p->y - 200), 40.001f);
        EXPECT_NEAR(std::hypot(p->velocity.x, p->velocity.y), 150.0f, 1e-3);
        EXPECT_LE(std::fabs(std::atan2(-p->velocity.x, p->velocity.y)), 0.5001f);  // within half the cone of +y
    }

    KC_PARTICLE_SYSTEM box(fTexture(4, 4), nullptr);
    box.maximum = 100000;
    box.emitting = true;
    box.originX = 10;
    box.originY = 20;
    box.areaRight = 14;
    box.areaBottom = 22;
    box.fBurstHere(400);
    std::set<float> xs, ys;
    for (KC_PARTICLE* p : fLive(box)) {
        ASSERT_EQ(p->x, std::floor(p->x));
        ASSERT_GE(p->x, 10);
        ASSERT_LT(p->x, 14);
        ASSERT_GE(p->y, 20);
        ASSERT_LT(p->y, 22);
        xs.insert(p->x);
        ys.insert(p->y);
    }
    EXPECT_EQ(xs.size(), 4u);
    EXPECT_EQ(ys.size(), 2u);

    // A burst from a point leaves the spawn area as it was.
    box.fBurst(3, 500, 600);
    EXPECT_EQ(box.live->x, 500);
    EXPECT_EQ(box.live->y, 600);
    EXPECT_EQ(box.areaRight, 14);
    EXPECT_EQ(box.originX, 10);
}

TEST_F(Particles, NothingSpawnsAtTheMaximumOrWhileNotEmitting) {
    KC_PARTICLE_SYSTEM system(fTexture(4, 4), nullptr);
    system.fBurstHere(3);
    EXPECT_EQ(system.count, 0);  // bursts need emitting on
    system.maximum = 5;
    system.emitting = true;
    system.fBurstHere(10);
    EXPECT_EQ(system.count, 5);
    fUpdates(system, 1, 2.0f);  // due to spawn, but full
    EXPECT_EQ(system.count, 5);
    system.fStart();
    EXPECT_EQ(system.count, 5);
}

TEST_F(Particles, FullEmitterDrawsInOnePointSpriteCall) {
    KC_TEXTURE* texture = fTexture(16, 16);
    KC_PARTICLE_SYSTEM system(texture, nullptr);
    system.maximum = KC_RENDER::POINT_BLOCK;
    system.emitting = true;
    system.fBurstHere(1000);
    ASSERT_EQ(system.count, KC_RENDER::POINT_BLOCK);
    render->fFlush();
    fBackend().fClearRecord();
    system.fDraw();
    ASSERT_EQ(fBackend().pointDraws.size(), 1u);
    EXPECT_EQ(fBackend().pointDraws[0].count, KC_RENDER::POINT_BLOCK);
    EXPECT_EQ(fBackend().pointDraws[0].texture, texture->handle);
    EXPECT_TRUE(fBackend().draws.empty());
    EXPECT_TRUE(fBackend().pointSprites);

    // The default maximum fills the device's point blocks one after another, with no other draw
    // or state change between them.
    KC_PARTICLE_SYSTEM big(texture, nullptr);
    big.emitting = true;
    big.fBurstHere(big.maximum + 10);
    ASSERT_EQ(big.count, 8096);
    fBackend().fClearRecord();
    big.fDraw();
    int points = 0;
    for (const auto& draw : fBackend().pointDraws) {
        EXPECT_EQ(draw.texture, texture->handle);
        points += draw.count;
    }
    EXPECT_EQ(points, 8096);
    EXPECT_EQ(fBackend().pointDraws.size(), (8096u + 511u) / 512u);
    EXPECT_TRUE(fBackend().draws.empty());
    EXPECT_TRUE(fBackend().calls.empty()) << fBackend().calls.front();  // same state as the last draw
}

TEST_F(Particles, DumpListsTheLiveParticles) {
    KC_PARTICLE_SYSTEM system(fTexture(4, 4), nullptr);
    system.emitting = true;
    system.fBurstHere(2);
    KC_LOG_CAPTURE log;
    system.fDump();
    KC_PARTICLE* first = system.live;
    KC_PARTICLE* second = first->fNext();
    std::ostringstream expected;
    expected << "\n==== PARTIC_DEBUG ==============\n"
             << static_cast<const void*>(nullptr) << " <- [1] -> " << static_cast<const void*>(second) << "\n"
             << static_cast<const void*>(first) << " <- [1] -> " << static_cast<const void*>(nullptr);
    EXPECT_EQ(log.text, expected.str());
}

}  // namespace
}  // namespace KOR
