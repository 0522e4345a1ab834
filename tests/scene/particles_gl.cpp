// Particles through the real GL backend: each live particle is a textured point sprite of its size,
// centred on its position, in its colour. The frame is written as scene_gl_particles.png for a look.
#include <gtest/gtest.h>

#include "engine/core/globals.h"
#include "engine/core/random.h"
#include "engine/scene/particle_system.h"
#include "tests/harness/gl_test.h"

namespace KOR {
namespace {

using ParticlesGl = KC_GL_TEST;

TEST_F(ParticlesGl, EachParticleIsASpriteOfItsSizeAndColour) {
    KC_RANDOM random(5);
    gRandom = &random;
    // A disc texture: white inside radius 3.5 of the centre of 8 x 8, clear outside.
    KC_TEXTURE* disc = fPaint(8, 8, [](int x, int y) {
        const float dx = x + 0.5f - 4.0f, dy = y + 0.5f - 4.0f;
        return dx * dx + dy * dy < 3.5f * 3.5f ? 0xFFFFFFFFu : 0x00FFFFFFu;
    });
    KC_PARTICLE_SYSTEM system(disc, nullptr);
    system.acceleration = system.direction = KC_VEC3();
    system.startColor = system.middleColor = system.endColor = KC_COLOR(0xFFFF8000u);
    system.templ.color = 0xFFFF8000u;
    system.templ.size = 16.0f;  // twice the texture: the sprite scales it
    system.emitting = true;
    system.fBurst(1, 200, 150);
    system.fBurst(1, 600, 400);
    ASSERT_EQ(render->fBeginFrame(), 1);
    system.fDraw();
    const KC_FRAME_PIXELS frame = fFrame("scene_gl_particles.png");
    for (const auto& [cx, cy] : {std::pair{200, 150}, std::pair{600, 400}}) {
        SCOPED_TRACE(cx);
        for (int d = -4; d < 4; ++d) {
            EXPECT_EQ(frame.fAt(cx + d, cy), 0xFFFF8000u) << d;
            EXPECT_EQ(frame.fAt(cx, cy + d), 0xFFFF8000u) << d;
        }
        // The disc's clear corners and the space beyond the point stay black.
        EXPECT_EQ(frame.fAt(cx - 7, cy - 7), 0xFF000000u);
        EXPECT_EQ(frame.fAt(cx + 10, cy), 0xFF000000u);
        EXPECT_EQ(frame.fAt(cx, cy - 10), 0xFF000000u);
    }
    gRandom = nullptr;
}

}  // namespace
}  // namespace KOR
