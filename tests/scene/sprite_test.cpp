// Sprites and animations: quad geometry, pivots, texture coordinates and frame playback, read back
// from the recording render device.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/animation.h"
#include "engine/scene/sprite.h"
#include "tests/scene/recorded_render.h"

namespace KOR {
namespace {

using Sprite = KC_RECORDED_RENDER;

// Corners run clockwise on screen from the top left, the order the sprite's vertices use.
// ASSERT_EQ returns from this helper alone, so on a wrong size it protects the indexing below
// while the calling test carries on.
void fExpectCorners(const std::vector<KC_VERTEX>& quad, float left, float top, float right, float bottom) {
    ASSERT_EQ(quad.size(), 4u);
    const float expected[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quad[i].x, expected[i][0], 1e-3) << "corner " << i;
        EXPECT_NEAR(quad[i].y, expected[i][1], 1e-3) << "corner " << i;
    }
}

TEST_F(Sprite, CentredQuadLandsAroundItsPosition) {
    KC_SPRITE sprite(fTexture(64, 32));
    EXPECT_EQ(sprite.width, 64);
    EXPECT_EQ(sprite.height, 32);
    EXPECT_EQ(sprite.state, 0x2432u);
    // Code 0 puts the pivot in the middle of the quad, so 64 x 32 at (100, 100) reaches 32 to each
    // side and 16 up and down: 68 to 132 by 84 to 116.
    sprite.fSetPivot(0);
    sprite.fSetPosition(100, 100);
    sprite.fDraw();
    auto quads = fQuads();
    ASSERT_EQ(quads.size(), 1u);
    fExpectCorners(quads[0], 68, 84, 132, 116);
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quads[0][i].u, uv[i][0]);
        EXPECT_EQ(quads[0][i].v, uv[i][1]);
        EXPECT_EQ(quads[0][i].color, 0xFFFFFFFFu);
    }
    // Read after fQuads, whose flush has sent the quad to the device.
    EXPECT_EQ(fBackend().boundTexture, sprite.texture->handle);
}

TEST_F(Sprite, PivotCodesOnCornersAndOnSize) {
    KC_SPRITE sprite(fTexture(41, 21));
    // Resizing moves the corners to 40 x 20 but leaves the size fields at 41 x 21. That gap lets
    // the table tell the two pivot methods apart: code 4 gives 40 + 1 = 41 on the corners and 41 +
    // 1 = 42 on the size.
    sprite.fSetSize(40, 20);
    struct CASE {
        int code;
        float x, y;          // on the corners (40 x 20), offset (1, 2)
        float sizeX, sizeY;  // on the size fields (41 x 21), integer halves, offset (1, 2)
    };
    const CASE cases[] = {
        {0, 21, 12, 21, 12}, {1, 1, 2, 1, 2},     {2, 41, 2, 42, 2}, {3, 1, 22, 1, 23},   {4, 41, 22, 42, 23},
        {5, 21, 2, 21, 2},   {6, 21, 22, 21, 23}, {7, 1, 12, 1, 12}, {8, 41, 12, 42, 12},
    };
    for (const CASE& c : cases) {
        // No case expects -7, so a code that fSetPivot failed to handle would show up as a
        // leftover value.
        sprite.node->pivot = {-7, -7, 0};
        sprite.fSetPivot(c.code, 1, 2);
        EXPECT_EQ(sprite.node->pivot.x, c.x) << c.code;
        EXPECT_EQ(sprite.node->pivot.y, c.y) << c.code;
        sprite.fSetPivotBySize(c.code, 1, 2);
        EXPECT_EQ(sprite.node->pivot.x, c.sizeX) << c.code;
        EXPECT_EQ(sprite.node->pivot.y, c.sizeY) << c.code;
    }
    sprite.node->pivot = {-7, -7, 0};
    sprite.fSetPivot(9, 1, 2);
    sprite.fSetPivotBySize(-1);
    EXPECT_EQ(sprite.node->pivot.x, -7) << "other codes change nothing";
}

TEST_F(Sprite, TextureCoordinateOperations) {
    KC_SPRITE sprite(fTexture(64, 64));
    // Arguments are columns, rows and frame. Frame 3 of 5 spans u from 3/5 to 4/5 with v at full
    // height; fifths have no exact float, hence EXPECT_NEAR here and EXPECT_EQ for the quarters
    // below.
    sprite.fSetFrame(5, 1, 3);
    EXPECT_NEAR(sprite.vertices[0].u, 0.6f, 1e-6);
    EXPECT_NEAR(sprite.vertices[2].u, 0.8f, 1e-6);
    EXPECT_EQ(sprite.vertices[0].v, 0.0f);
    EXPECT_EQ(sprite.vertices[2].v, 1.0f);
    sprite.fSetFrame(4, 2, 6);  // row-major: column 2, row 1
    EXPECT_EQ(sprite.vertices[0].u, 0.5f);
    EXPECT_EQ(sprite.vertices[0].v, 0.5f);
    EXPECT_EQ(sprite.vertices[1].u, 0.75f);
    EXPECT_EQ(sprite.vertices[3].v, 1.0f);

    sprite.fSetSize(256, 256);
    // Coordinates become quad size over texture size, 256 / 64 = 4, so the picture repeats four
    // times each way instead of stretching.
    sprite.fSetUVToSize();
    EXPECT_EQ(sprite.vertices[0].u, 0.0f);
    EXPECT_EQ(sprite.vertices[2].u, 4.0f);
    EXPECT_EQ(sprite.vertices[2].v, 4.0f);
    EXPECT_EQ(sprite.vertices[2].x, 256.0f);
    // The shift is added to what is there: corner 1 goes from (4, 0) to (4.25, -0.5).
    sprite.fShiftUV(0.25f, -0.5f);
    EXPECT_EQ(sprite.vertices[1].u, 4.25f);
    EXPECT_EQ(sprite.vertices[1].v, -0.5f);

    sprite.fSetCornerColors(1, 2, 3, 4);
    EXPECT_EQ(sprite.fGetCornerColor(2), 3u);
    sprite.fSetColor(0x80FF0000);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sprite.fGetCornerColor(i), 0x80FF0000u);

    // A new texture resets the quad, coordinates and colours.
    sprite.fSetTexture(fTexture(8, 4));
    EXPECT_EQ(sprite.vertices[2].x, 8.0f);
    EXPECT_EQ(sprite.vertices[2].u, 1.0f);
    EXPECT_EQ(sprite.fGetCornerColor(0), 0xFFFFFFFFu);
}

TEST_F(Sprite, DrawFormsComposeParentsOrNot) {
    KC_TRANSFORM parent;
    parent.fSetPosition(100, 50);
    parent.fSetScale(2, 2, 1);
    KC_SPRITE sprite(fTexture(10, 10));
    // The node holds a plain pointer to the parent, so the parent is declared first and outlives
    // the sprite.
    sprite.node->parent = &parent;
    sprite.fSetPosition(5, 5);
    sprite.fSetScale(2, 0, 1);
    EXPECT_EQ(sprite.node->scale.y, 2.0f) << "sy = 0 means sx";

    // The parent's scale applies to the child's offset as well as its size: 100 + 2 x 5 = 110 and
    // 50 + 2 x 5 = 60, then 10 x 2 x 2 = 40 units per side.
    sprite.fDraw();       // scale 4 at (110, 60)
    sprite.fDrawLocal();  // scale 2 at (5, 5)
    // Position, rotation and scale come from the arguments, and the parent plays no part: 10 x 3 =
    // 30 units from (300, 200).
    sprite.fDrawAt(300, 200, 0, 3);
    auto quads = fQuads();
    ASSERT_EQ(quads.size(), 3u);
    fExpectCorners(quads[0], 110, 60, 150, 100);
    fExpectCorners(quads[1], 5, 5, 25, 25);
    fExpectCorners(quads[2], 300, 200, 330, 230);

    // fDrawAt puts the node back, with z flattened to 0 and scale z to 1.
    sprite.node->position.z = 7;
    sprite.node->scale.z = 5;
    sprite.node->rotation.z = 0.5f;
    sprite.fDrawAt(1, 1, 1.0f, 1, 1);
    EXPECT_EQ(sprite.node->position.x, 5.0f);
    EXPECT_EQ(sprite.node->position.z, 0.0f);
    EXPECT_EQ(sprite.node->scale.x, 2.0f);
    EXPECT_EQ(sprite.node->scale.z, 1.0f);
    EXPECT_EQ(sprite.node->rotation.z, 0.5f);
    // Throws away the quad just drawn; otherwise the size check on the turned sprite below would
    // count two.
    fQuads();

    // Rotation about the centre pivot: a quarter turn clockwise maps the top-left corner to the top-right.
    KC_SPRITE turned(fTexture(20, 10));
    turned.fSetPivot(0);
    turned.fSetPosition(50, 50);
    turned.fSetRotation(static_cast<float>(M_PI / 2));
    turned.fDraw();
    quads = fQuads();
    ASSERT_EQ(quads.size(), 1u);
    // The top-left corner lies at (-10, -5) from the pivot. With y pointing down, the turn maps
    // (x, y) to (-y, x), giving (5, -10) and so (55, 40).
    EXPECT_NEAR(quads[0][0].x, 55, 1e-3);
    EXPECT_NEAR(quads[0][0].y, 40, 1e-3);
}

TEST_F(Sprite, FileConstructorAndNodes) {
    KC_LOG_CAPTURE cap;
    KC_SPRITE missing("no-such-picture.png");
    // A picture that cannot be loaded still leaves a drawable sprite, on the device's default
    // texture.
    EXPECT_EQ(missing.texture, render->defaultTexture);
    EXPECT_EQ(missing.width, 16);

    KC_TRANSFORM shared;
    // A node passed in is borrowed. Both transforms here are on the stack, so a sprite that
    // deleted a borrowed node would break this test.
    KC_SPRITE onShared(fTexture(4, 4), &shared);
    EXPECT_EQ(onShared.node, &shared);
    KC_TRANSFORM other;
    missing.fSetNode(&other);  // the sprite's own node is dropped, the new one is borrowed
    EXPECT_EQ(missing.node, &other);
    missing.fSetPosition(3, 4);
    EXPECT_EQ(other.position.x, 3.0f);
}

// An animation on a 4 x 2 grid of 16 x 16 frames; the frame shown is read from the quad's u, v.
class Animation : public KC_RECORDED_RENDER {
protected:
    void TearDown() override {
        // The frame time is a global, so it is cleared to keep it from leaking into later tests.
        gFrameDelta = 0;
        KC_RECORDED_RENDER::TearDown();
    }
    static int fShown(const KC_ANIMATION& a) {
        // Mirroring swaps the left and right u, so the smaller one marks the frame's left edge.
        // Frame 5 on 4 x 2 has u 0.25 and v 0.5: column 1 plus 4 x row 1. Rounding absorbs float
        // error.
        const float u = std::min(a.vertices[0].u, a.vertices[1].u);
        return static_cast<int>(std::lround(u * a.columns)) +
               a.columns * static_cast<int>(std::lround(a.vertices[0].v * a.rows));
    }
};

TEST_F(Animation, GridSizesTheQuadToOneFrame) {
    // One frame is 64 / 4 by 32 / 2, so 16 x 16, and the pivot sits at its middle, (8, 8).
    KC_ANIMATION a(fTexture(64, 32), nullptr, 4, 2, 8, 10, true, false, false, false);
    EXPECT_EQ(a.vertices[2].x, 16.0f);
    EXPECT_EQ(a.vertices[2].y, 16.0f);
    EXPECT_EQ(a.node->pivot.x, 8.0f);
    EXPECT_EQ(a.node->pivot.y, 8.0f);
    EXPECT_FALSE(a.playing);
    EXPECT_EQ(fShown(a), 0);
    a.fShowFrame(5);
    EXPECT_EQ(fShown(a), 5);

    // Playing backward starts on the last frame, 8 - 1 = 7, and the final argument mirrors the
    // quad.
    KC_ANIMATION backward(fTexture(64, 32), nullptr, 4, 2, 8, 10, false, false, false, true);
    EXPECT_EQ(backward.currentFrame, 7);
    EXPECT_EQ(backward.step, -1);
    EXPECT_GT(backward.vertices[0].u, backward.vertices[1].u) << "mirrored";
}

TEST_F(Animation, PlaybackSequences) {
    struct CASE {
        const char* name;
        bool forward, loop, pingPong;
        std::vector<int> shown;
    };
    // In the lists -1 means stopped. A single run stops on the update after its last frame, and
    // the second -1 checks that it stays stopped. Ping-pong shows the end frame once before
    // turning, and a single ping-pong ends only after coming back to 0.
    const CASE cases[] = {
        {"forward once", true, false, false, {1, 2, 3, -1, -1}},
        {"forward loop", true, true, false, {1, 2, 3, 0, 1, 2, 3, 0}},
        {"ping-pong loop", true, true, true, {1, 2, 3, 2, 1, 0, 1, 2}},
        {"ping-pong once forward", true, false, true, {1, 2, 3, 2, 1, 0, -1, -1}},
        {"backward once", false, false, false, {2, 1, 0, -1, -1}},
        {"backward loop", false, true, false, {2, 1, 0, 3, 2, 1}},
    };
    for (const CASE& c : cases) {
        KC_ANIMATION a(fTexture(64, 16), nullptr, 4, 1, 4, 10, c.forward, c.loop, c.pingPong, false);
        a.playing = true;
        gFrameDelta = 0.15f;  // 1.5 frames: one step per update
        std::vector<int> shown;
        // An update shows the current frame and moves on: record the frame it leaves to show next.
        for (size_t i = 0; i < c.shown.size(); ++i) {
            a.fUpdate();
            shown.push_back(a.playing ? a.currentFrame : -1);
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        if (!c.loop && !a.playing) { EXPECT_EQ(fShown(a), 0) << c.name << " stops on frame 0"; }
    }
}

TEST_F(Animation, WaitsForAWholeFrame) {
    KC_ANIMATION a(fTexture(64, 16), nullptr, 4, 1, 4, 10, true, true, false, false);
    a.playing = true;
    gFrameDelta = 0.05f;  // half a frame
    // Each update adds 0.05 x 10 = 0.5 frames, and a step needs more than 1: the sums 0.5 and 1.0
    // return 0, and 1.5 returns 1.
    EXPECT_EQ(a.fUpdate(), 0);
    EXPECT_EQ(a.fUpdate(), 0) << "exactly one frame is not yet past it";
    EXPECT_EQ(a.fUpdate(), 1);
    gFrameDelta = 0;
    EXPECT_EQ(a.fUpdate(), 0);
    a.playing = false;
    // Fifty frames' worth of time, yet a stopped animation does not step.
    gFrameDelta = 5;
    EXPECT_EQ(a.fUpdate(), 0);
}

TEST_F(Animation, ByStrReconfigures) {
    KC_ANIMATION a(fTexture(64, 32), nullptr, 1, 1, 1, 1, false, false, false, false);
    // Eight fields separated by single spaces: four switches, then columns, rows, frame count and
    // speed. The quad is resized to the new grid, 64 / 4 = 16 wide.
    a.by_str("1 0 1 0 4 2 8 12.5");
    EXPECT_EQ(a.flags, KC_ANIMATION::FORWARD | KC_ANIMATION::LOOP);
    EXPECT_EQ(a.frameCount, 8);
    EXPECT_EQ(a.speed, 12.5f);
    EXPECT_EQ(a.columns, 4);
    EXPECT_EQ(a.rows, 2);
    EXPECT_EQ(a.vertices[2].x, 16.0f);

    KC_LOG_CAPTURE cap;
    // Seven fields, one too few: the count is logged and the earlier settings stay.
    a.by_str("0 1 0 1 2 2 4");
    EXPECT_TRUE(cap.fHasLine("strpoint.size()<<\"KC_ANIMATION::by_str\"= 7KC_ANIMATION::by_str")) << cap.text;
    EXPECT_EQ(a.frameCount, 8) << "a short line changes nothing";
    a.by_str("1  0 1 0 4 2 8 12.5");  // a doubled space is one more, empty, field
    EXPECT_TRUE(cap.fHasLine("strpoint.size()<<\"KC_ANIMATION::by_str\"= 9KC_ANIMATION::by_str"));
    a.by_str("x y z w 0 0 0 0");  // unreadable numbers: no division by zero
    // The column count divides the texture width, so a 0 is raised to 1; the unreadable switches
    // all count as off.
    EXPECT_EQ(a.columns, 1);
    EXPECT_EQ(a.flags, 0);
}

}  // namespace
}  // namespace KOR
