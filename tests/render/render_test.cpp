// The render device over the recording backend: queue, state words, frames, textures, device loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/result_codes.h"
#include "engine/core/window.h"
#include "engine/platform/virtual_platform.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "tests/harness/temp_folder.h"
#include "tests/render/render_fixture.h"

using namespace KOR;

namespace {

class RenderTest : public ::testing::Test {
protected:
    // The virtual platform is installed before the renderer starts, and the one it replaces is
    // kept for TearDown. The checks on later counts rely on this fInit having run once, with its
    // log lines already captured.
    void SetUp() override {
        previous = fSetPlatform(&platform);
        // The raw pointer is handed to render, which owns the backend from then on. The fixture
        // keeps its copy only to inspect the recording and to set the device's behaviour, so it
        // must not be deleted here or used once render is gone.
        device = new KC_RECORDING_BACKEND;
        render = std::make_unique<KC_RENDER>(device);
        ASSERT_EQ(render->fInit(nullptr, 0.1f, 0.0f), 1);
    }
    // Runs before the fixture's members are destroyed, so the global platform pointer stops
    // referring to this fixture's platform while that object still exists.
    void TearDown() override { fSetPlatform(previous); }

    // A sprite drawn the way KC_SPRITE draws: object matrix from its node, then the quad.
    void fSprite(float x, float y, KC_TEXTURE* texture, uint32_t state = KC_STATE::SPRITE,
                 uint32_t color = 0xFFFFFFFF) {
        KC_TRANSFORM node;
        node.fSetPosition(x, y, 0);
        render->fSetObjectMatrix(node);
        TEST_QUAD quad(16, 16, color);
        render->fDraw(quad.vertices, texture, state, 4, TEST_QUAD::INDICES, 6);
    }

    // A 1024 x 768 window on a device that can show part of a frame.
    void fShowFramesInPart() {
        device->showsRects = true;
        platform.placedWidth = 1024;
        platform.placedHeight = 768;
    }

    // Pixel (x, y) of a texture as the device holds it, on an atlas page or on its own.
    uint32_t fTexel(const KC_TEXTURE* texture, int x, int y) {
        // The row step is the width of the memory the device holds, not the texture's own width,
        // because a texture may be one region of a larger page. With origin (5, 2) on a page 64
        // wide, pixel (1, 1) is element (2 + 1) * 64 + 5 + 1 = 198.
        const KC_RECORDING_BACKEND::TEXTURE& memory = device->textureMemory[texture->handle];
        return memory.pixels[static_cast<size_t>(texture->origin.y + y) * memory.width + texture->origin.x + x];
    }

    // Members are destroyed in reverse order, so render and its backend go first, while the
    // platform and the log capture declared above them still exist.
    KC_LOG_CAPTURE log;
    KC_VIRTUAL_PLATFORM platform;
    KC_PLATFORM* previous = nullptr;
    KC_RECORDING_BACKEND* device = nullptr;  // owned by render
    std::unique_ptr<KC_RENDER> render;
};

}  // namespace

TEST_F(RenderTest, InitLogsItsStepsAndBuildsTheDefaultTexture) {
    const char* lines[] = {"===========================",
                           "Render initialisation",
                           "KC_RENDER::fInit() DirectX start",
                           "KC_RENDER::fInit() RESOLUTION CHANGE",
                           "ResetDevice",
                           "_presentParameters.BackBufferWidth= 1024",
                           "_presentParameters.BackBufferHeight= 768",
                           "928.265",
                           "512.5 -384.5 -928.265",
                           "512.5 -384.5 0",
                           "0 1 0",
                           "KC_RENDER::fInit() RESOLUTION CHANGE OK",
                           "KC_RENDER::fInit() DEFAULT TEXTURE CREATE OK",
                           "KC_RENDER::fInit() DEFAULT TEXTURE FILL OK",
                           "KC_RENDER::fInit() OK",
                           "==========================="};
    std::string expected;
    for (const char* line : lines) expected += std::string("\n") + line;
    EXPECT_EQ(log.text, expected);

    ASSERT_NE(render->defaultTexture, nullptr);
    EXPECT_EQ(render->defaultTexture->size, KC_VEC2I(16, 16));
    const std::vector<uint32_t>& pixels = device->textureMemory[render->defaultTexture->handle].pixels;
    EXPECT_EQ(pixels[0], DEFAULT_TOP_LEFT);
    EXPECT_EQ(pixels[15], DEFAULT_TOP_RIGHT);
    EXPECT_EQ(pixels[7], DEFAULT_TOP_LEFT);
    EXPECT_EQ(pixels[8], DEFAULT_TOP_RIGHT);
    EXPECT_EQ(pixels[8 * 16], DEFAULT_BOTTOM_LEFT);
    EXPECT_EQ(pixels[15 * 16 + 15], DEFAULT_BOTTOM_RIGHT);
    EXPECT_EQ(render->frameState, KC_RENDER::IDLE);
    EXPECT_EQ(render->currentState, KC_STATE::ALPHA_BLEND | KC_STATE::FIXED_SCREEN);
}

// The backend is told to fail before fInit runs, since that is where the start is attempted. The
// renderer object remains usable afterwards: its calls report failure through their ordinary
// return values.
TEST(RenderInit, FailsWithoutAGraphicsSystem) {
    KC_LOG_CAPTURE log;
    auto* device = new KC_RECORDING_BACKEND;
    device->startable = false;
    KC_RENDER render(device);
    EXPECT_EQ(render.fInit(nullptr, 0.1f, 0.0f), -1);
    EXPECT_TRUE(log.fHasLine("DirectX 9 can't start"));
    EXPECT_FALSE(log.fHasLine("KC_RENDER::fInit() DirectX start"));
    // Nothing can be drawn, loaded or begun, and nothing crashes.
    EXPECT_EQ(render.fBeginFrame(), -1);
    // A failed load normally falls back to the default texture. Here initialisation stopped before
    // making one, so the fallback itself is null and the log says so; callers have to allow for a
    // null result in this case.
    EXPECT_EQ(render.fLoadTexture("missing.png"), nullptr);
    EXPECT_TRUE(log.fHasLine("defaultTexture not exist!!!"));
    EXPECT_EQ(render.fCreateTarget(8, 8), nullptr);
}

// Unlike a missing graphics system, a device that can't be created is tried again by fBeginFrame.
// The result of fInit is not checked here, only its log line.
TEST(RenderInit, DeviceThatCannotBeCreatedIsReported) {
    KC_LOG_CAPTURE log;
    auto* device = new KC_RECORDING_BACKEND;
    device->creatable = false;
    KC_RENDER render(device);
    render.fInit(nullptr, 0.1f, 0.0f);
    EXPECT_TRUE(log.fHasLine("Can't create device"));
    EXPECT_EQ(render.fBeginFrame(), RESULT_DEVICE_RESET);  // tries again
    device->creatable = true;
    // The call that succeeds in creating the device returns the same code as the one that failed,
    // and neither begins a frame. A caller learns that drawing is possible only from the next
    // call, which returns 1.
    EXPECT_EQ(render.fBeginFrame(), RESULT_DEVICE_RESET);
    EXPECT_EQ(render.fBeginFrame(), 1);
}

// A system that lacks what the device needs will lack it at every frame: it is said once, by name,
// and never tried again (a driver without an extension the device uses made the log grow by
// hundreds of lines a second).
TEST(RenderInit, DeviceThatCanNeverBeMadeIsFinal) {
    KC_LOG_CAPTURE log;
    auto* device = new KC_RECORDING_BACKEND;
    device->lacking = "GL_EXT_something";
    KC_RENDER render(device);
    EXPECT_EQ(render.fInit(nullptr, 0.1f, 0.0f), -1);
    EXPECT_EQ(render.deviceMissing, "GL_EXT_something");
    for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(render.fBeginFrame(), -1);
    EXPECT_EQ(device->creates, 1);
    EXPECT_EQ(log.fCountLine("Can't create device: the graphics driver lacks GL_EXT_something"), 1) << log.text;
    size_t attempts = 0;
    for (size_t at = log.text.find("Can't create device"); at != std::string::npos;
         at = log.text.find("Can't create device", at + 1))
        ++attempts;
    EXPECT_EQ(attempts, 1u) << log.text;
    EXPECT_FALSE(log.fHasLine("D3DERR_DEVICENOTRESET"));
}

TEST_F(RenderTest, SameTextureAndStateMakeOneBatchWhateverTheColours) {
    KC_TEXTURE* a = render->fCreateTexture(16, 16);
    KC_TEXTURE* b = render->fCreateTexture(16, 16);
    ASSERT_EQ(render->fBeginFrame(), 1);
    fSprite(10, 20, a, KC_STATE::SPRITE, 0xFFFFFFFF);
    fSprite(50, 60, a, KC_STATE::SPRITE, 0x80FF0000);
    // Flushing in mid-frame makes the queued batch visible in the record at once, while the frame
    // stays open for the sprites further down.
    render->fFlush();
    ASSERT_EQ(device->draws.size(), 1u);
    const KC_RECORDING_BACKEND::DRAW& draw = device->draws[0];
    EXPECT_EQ(draw.primitive, KC_PRIMITIVE::TRIANGLES);
    // Two quads of 6 indices give 12 indices, and 12 / 3 = 4 triangles over 8 vertices.
    EXPECT_EQ(draw.primitiveCount, 4);
    EXPECT_EQ(draw.texture, a->handle);
    ASSERT_EQ(draw.vertices.size(), 8u);
    // Positions went through the object matrix; colours and coordinates did not.
    EXPECT_EQ(draw.vertices[0].x, 10.0f);
    // Vertex 2 is the corner opposite vertex 0, so its y is the sprite's 20 plus the quad's height
    // of 16.
    EXPECT_EQ(draw.vertices[2].y, 36.0f);
    EXPECT_EQ(draw.vertices[4].x, 50.0f);
    EXPECT_EQ(draw.vertices[6].u, 1.0f);
    EXPECT_EQ(draw.vertices[5].color, 0x80FF0000u);
    // The second quad's indices point at its own vertices.
    std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    EXPECT_EQ(draw.indices, indices);
    EXPECT_EQ(render->batches, 1);
    EXPECT_EQ(render->drawRequests, 2);

    // A texture change splits; so does a state change (additive).
    fSprite(0, 0, b);
    // The texture is the same as in the sprite before, so only the additive bit separates them.
    // The next sprite repeats this word and joins its batch, which is why the last draw holds 4
    // triangles.
    fSprite(0, 0, b, KC_STATE::SPRITE | KC_STATE::ADDITIVE);
    fSprite(0, 0, b, KC_STATE::SPRITE | KC_STATE::ADDITIVE);
    // The last batch is still queued here and no flush was asked for; ending the frame sends it
    // before presenting. The total is one batch from the first flush, one for b and one for b in
    // additive mode.
    render->fEndFrame();
    ASSERT_EQ(device->draws.size(), 3u);
    EXPECT_EQ(device->draws[1].texture, b->handle);
    EXPECT_EQ(device->draws[2].primitiveCount, 4);
    EXPECT_EQ(render->batches, 3);
    EXPECT_EQ(device->presents, 1);
    EXPECT_EQ(render->frameState, KC_RENDER::IDLE);
}

TEST_F(RenderTest, AnEqualStateWordIsNeitherSentNorCounted) {
    KC_TEXTURE* a = render->fCreateTexture(4, 4);
    ASSERT_EQ(render->fBeginFrame(), 1);
    // Drops what beginning the frame recorded, so that the comparison of the whole call list below
    // sees only the calls caused by state words.
    device->fClearRecord();
    fSprite(0, 0, a);
    EXPECT_EQ(render->stateChanges, 1);
    // Only what differs from the reset state went to the device: filter and nothing else.
    EXPECT_EQ(device->calls, std::vector<std::string>{"filter 3"});
    for (int i = 0; i < 5; ++i) fSprite(0, 0, a);
    EXPECT_EQ(render->stateChanges, 1);
    fSprite(0, 0, a, KC_STATE::SPRITE | KC_STATE::ADDITIVE);
    EXPECT_EQ(render->stateChanges, 2);
    EXPECT_EQ(device->calls.back(), "additive 1");
    EXPECT_TRUE(device->blending);
    // Filter values 4 to 15 leave the filter alone.
    fSprite(0, 0, a, (KC_STATE::SPRITE & ~KC_STATE::FILTER_MASK) | 0x70);
    // The word holds filter value 7, outside the range that selects a filter, so the device keeps
    // 3. The word still differs from the one before and counts as a change, and its missing
    // additive bit produces the last recorded call.
    EXPECT_EQ(device->filter, 3);
    EXPECT_EQ(device->calls.back(), "additive 0");
    // Blending off wins over the alpha-blend bit.
    fSprite(0, 0, a, KC_STATE::SPRITE | KC_STATE::BLEND_OFF);
    EXPECT_FALSE(device->blending);
    fSprite(0, 0, a, KC_STATE::SPRITE | KC_STATE::DEPTH_TEST);
    // The blend-off bit applies only to the word that carries it: this word lacks it, so its
    // alpha-blend bit turns blending on again.
    EXPECT_TRUE(device->blending);
    EXPECT_TRUE(device->depthTest);
    // The count is of accepted words, not of device calls: plain sprite, additive, the odd filter
    // value, blending off, depth test. The five repeats of the first word added nothing.
    EXPECT_EQ(render->stateChanges, 5);
}

TEST_F(RenderTest, UntexturedGeometryIsNotSplitByTheTextureItCarries) {
    KC_TEXTURE* a = render->fCreateTexture(4, 4);
    KC_TEXTURE* b = render->fCreateTexture(4, 4);
    // With this word the texture argument has no effect. The renderer treats a, b and null alike
    // as handle 0, and the three quads stay in one batch although their arguments differ.
    const uint32_t flat = KC_STATE::ALPHA_BLEND | KC_STATE::TRIANGLE_LIST;
    ASSERT_EQ(render->fBeginFrame(), 1);
    fSprite(0, 0, a, flat);
    fSprite(0, 0, b, flat);
    fSprite(0, 0, nullptr, flat);
    render->fFlush();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].texture, 0u);
}

TEST_F(RenderTest, AFullVertexBufferFlushesAndIndexedAndPlainDrawsDoNotMix) {
    KC_TEXTURE* a = render->fCreateTexture(4, 4);
    ASSERT_EQ(render->fBeginFrame(), 1);
    for (int i = 0; i < 2049; ++i) fSprite(0, 0, a);
    render->fFlush();
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[0].vertices.size(), 8192u);
    EXPECT_EQ(device->draws[0].indices.back(), 8191);
    EXPECT_EQ(device->draws[1].vertices.size(), 4u);
    EXPECT_EQ(device->draws[1].indices[5], 3);  // the new batch starts its indices again

    TEST_QUAD quad(8, 8);
    render->fDraw(quad.vertices, a, KC_STATE::SPRITE, 4, TEST_QUAD::INDICES, 6);
    render->fDraw(quad.vertices, a, KC_STATE::SPRITE, 3, nullptr, 0);
    render->fFlush();
    ASSERT_EQ(device->draws.size(), 4u);
    EXPECT_EQ(device->draws[2].primitiveCount, 2);
    EXPECT_EQ(device->draws[3].primitiveCount, 1);
    EXPECT_TRUE(device->draws[3].indices.empty());

    // Too much for one call is refused with a log line, not written past the buffer.
    std::vector<KC_VERTEX> many(8193, quad.vertices[0]);
    render->fDraw(many.data(), a, KC_STATE::SPRITE, 8193, nullptr, 0);
    EXPECT_EQ(render->queuedVertices, 0);
    EXPECT_TRUE(log.fHasLine("KC_RENDER::fDraw too much geometry: 8193 vertices, 0 indices"));
}

TEST_F(RenderTest, PrimitiveCountsFollowThePrimitiveOfTheStateWord) {
    struct CASE {
        uint32_t primitive;
        int vertices;
        bool drawn;
        KC_PRIMITIVE kind;
        int count;
    };
    // The count comes from the vertices by whole division: 6 / 2 = 3 lines, and 7 / 3 = 2
    // triangles with one vertex left over and not drawn. The last two words name no primitive the
    // renderer draws.
    const CASE cases[] = {{KC_STATE::POINT_LIST, 5, true, KC_PRIMITIVE::POINTS, 5},
                          {KC_STATE::LINE_LIST, 6, true, KC_PRIMITIVE::LINES, 3},
                          {KC_STATE::TRIANGLE_LIST, 7, true, KC_PRIMITIVE::TRIANGLES, 2},
                          {KC_STATE::POINT_SPRITES, 3, true, KC_PRIMITIVE::POINTS, 3},
                          {0x4000, 6, false, KC_PRIMITIVE::TRIANGLES, 0},
                          {0x7000, 6, false, KC_PRIMITIVE::TRIANGLES, 0}};
    ASSERT_EQ(render->fBeginFrame(), 1);
    // Eight copies cover the largest count in the table, which is 7. The values don't matter, only
    // how many are passed.
    std::vector<KC_VERTEX> v(8, TEST_QUAD(1, 1).vertices[0]);
    for (const CASE& c : cases) {
        device->fClearRecord();
        int batches = render->batches;
        render->fDraw(v.data(), nullptr, KC_STATE::ALPHA_BLEND | c.primitive, c.vertices, nullptr, 0);
        render->fFlush();
        // A batch is counted even when its primitive value is not drawable; such a batch ends
        // inside the renderer and no draw reaches the device.
        EXPECT_EQ(render->batches, batches + 1) << c.primitive;
        ASSERT_EQ(device->draws.size(), c.drawn ? 1u : 0u) << c.primitive;
        if (!c.drawn) continue;
        EXPECT_EQ(device->draws[0].primitive, c.kind);
        EXPECT_EQ(device->draws[0].primitiveCount, c.count);
        EXPECT_EQ(device->pointSprites, c.primitive == KC_STATE::POINT_SPRITES);
    }
    // A cleared word draws nothing and is not counted.
    int requests = render->drawRequests;
    // A zero word is turned away earlier than an undrawable primitive: the request counter doesn't
    // move and nothing is queued, so no batch comes of it either.
    render->fDraw(v.data(), nullptr, 0, 3, nullptr, 0);
    EXPECT_EQ(render->drawRequests, requests);
    EXPECT_EQ(render->queuedVertices, 0);
}

TEST_F(RenderTest, LinesAndSquaresAreScreenShapesAtDepthOne) {
    KC_TRANSFORM moved;
    moved.fSetPosition(500, 500, 0);
    // Sets a matrix that would move everything by 500, so that the coordinates below prove the
    // line and the square are not placed through a matrix left by an earlier object.
    render->fSetObjectMatrix(moved);
    ASSERT_EQ(render->fBeginFrame(), 1);
    render->fDrawLine(1, 2, 3, 4, 0xFF00FF00);
    render->fDrawSquare(10, 20, 0xFFFF0000, 5);
    render->fFlush();
    // The line and the square use different primitives and so can't share a batch.
    ASSERT_EQ(device->draws.size(), 2u);
    const auto& line = device->draws[0];
    EXPECT_EQ(line.primitive, KC_PRIMITIVE::LINES);
    EXPECT_EQ(line.primitiveCount, 1);
    EXPECT_EQ(line.texture, 0u);
    EXPECT_EQ(line.vertices[0].x, 1.0f);  // the object matrix was reset
    EXPECT_EQ(line.vertices[1].y, 4.0f);
    EXPECT_EQ(line.vertices[1].z, 1.0f);
    EXPECT_EQ(line.vertices[1].color, 0xFF00FF00u);
    const auto& square = device->draws[1];
    EXPECT_EQ(square.primitiveCount, 2);
    // The square's third vertex is the corner opposite its position: 10 + 5 = 15 and 20 + 5 = 25.
    EXPECT_EQ(square.vertices[2].x, 15.0f);
    EXPECT_EQ(square.vertices[2].y, 25.0f);
    EXPECT_EQ(square.vertices[3].z, 1.0f);
    EXPECT_FALSE(device->blending);
    EXPECT_EQ(render->currentState, KC_STATE::BLEND_OFF | KC_STATE::TRIANGLE_LIST | KC_STATE::FIXED_SCREEN);
}

// A lost device can't be reset yet, so fBeginFrame only returns -1 and the caller skips the frame.
// Once the device reports that it is ready for a reset, one call does the reset and the following
// one begins a frame.
TEST_F(RenderTest, DeviceLossSkipsFramesThenResetsOnce) {
    KC_RENDER_TARGET* target = render->fCreateTarget(32, 32);
    uint32_t handleBefore = target->texture->handle;
    device->status = KC_DEVICE_STATUS::LOST;
    EXPECT_EQ(render->fBeginFrame(), -1);
    EXPECT_EQ(render->fBeginFrame(), -1);
    device->status = KC_DEVICE_STATUS::NOT_RESET;
    // Initialisation has already logged this line, so the test compares with a count taken now
    // instead of expecting a fixed number.
    int resets = log.fCountLine("ResetDevice");
    EXPECT_EQ(render->fBeginFrame(), RESULT_DEVICE_RESET);
    EXPECT_TRUE(log.fHasLine("D3DERR_DEVICENOTRESET"));
    EXPECT_EQ(log.fCountLine("ResetDevice"), resets + 1);
    EXPECT_TRUE(log.fHasLine("reset target OK"));
    // Callers hold on to the target and its texture object, and these survive the reset. Only the
    // device handle inside changes, so a handle copied earlier must not be used afterwards.
    EXPECT_NE(target->texture->handle, handleBefore);  // recreated, same object
    EXPECT_EQ(render->fBeginFrame(), 1);
    render->fEndFrame();
    EXPECT_EQ(render->fBeginFrame(), 1);
}

TEST_F(RenderTest, AFailedResetIsNamedAndRetried) {
    device->status = KC_DEVICE_STATUS::NOT_RESET;
    device->resetResult = KC_RESET_RESULT::DEVICE_LOST;
    EXPECT_EQ(render->fBeginFrame(), RESULT_DEVICE_RESET);
    EXPECT_TRUE(log.fHasLine("ERROR RESET"));
    EXPECT_TRUE(log.fHasLine("D3DERR_DEVICELOST"));
    EXPECT_FALSE(device->buffersExist);
    // Queued geometry goes nowhere while the device is down.
    TEST_QUAD quad(4, 4);
    render->fDraw(quad.vertices, nullptr, KC_STATE::SPRITE, 4, TEST_QUAD::INDICES, 6);
    render->fFlush();
    EXPECT_TRUE(device->draws.empty());
    device->resetResult = KC_RESET_RESULT::OUT_OF_VIDEO_MEMORY;
    EXPECT_EQ(render->fBeginFrame(), RESULT_DEVICE_RESET);
    EXPECT_TRUE(log.fHasLine("D3DERR_OUTOFVIDEOMEMORY"));
    device->resetResult = KC_RESET_RESULT::OK;
    EXPECT_EQ(render->fBeginFrame(), RESULT_DEVICE_RESET);
    EXPECT_TRUE(device->buffersExist);
    EXPECT_EQ(render->fBeginFrame(), 1);
}

TEST_F(RenderTest, FrameAndTargetStates) {
    // Of the return values here, -1 means that the call doesn't fit the current frame state, such
    // as ending a target that was not begun. A refusal by the device itself gives 0, as the end of
    // this test shows.
    EXPECT_EQ(render->fEndTarget(), -1);
    render->fEndFrame();  // not in a scene: nothing
    EXPECT_EQ(device->presents, 0);
    ASSERT_EQ(render->fBeginFrame(), 1);
    EXPECT_EQ(render->fBeginFrame(), -1);
    KC_RENDER_TARGET* target = render->fCreateTarget(64, 32);
    ASSERT_NE(target, nullptr);
    // A target can be created in the middle of a frame, but a target pass can't be nested in one.
    // Passes have to be completed before fBeginFrame.
    EXPECT_EQ(render->fBeginTarget(target), -1);
    render->fEndFrame();

    EXPECT_EQ(target->id, 0);
    EXPECT_EQ(render->fCreateTarget(8, 8)->id, 1);
    ASSERT_EQ(render->fBeginTarget(target), 1);
    EXPECT_EQ(render->frameState, KC_RENDER::IN_TARGET);
    EXPECT_EQ(device->renderTarget, target->texture->handle);
    EXPECT_EQ(device->calls.back(), "clear 0");  // transparent black
    // The pass switches the device to the target's own camera, and fEndTarget has to put the
    // screen's projection back, or later frames would be drawn with the target's.
    EXPECT_EQ(device->view, target->view);
    EXPECT_EQ(device->projection, target->projection);
    fSprite(0, 0, nullptr);
    // The sprite is still queued at this point. fEndTarget sends it before switching back to the
    // screen, which is why the recorded draw names the target. The 0 returned here is success,
    // unlike the 0 of fBeginTarget.
    EXPECT_EQ(render->fEndTarget(), 0);
    ASSERT_FALSE(device->draws.empty());
    EXPECT_EQ(device->draws.back().target, target->texture->handle);
    EXPECT_EQ(device->renderTarget, 0u);
    EXPECT_EQ(device->projection, render->projection);
    EXPECT_EQ(render->frameState, KC_RENDER::IDLE);

    // When the device refuses a scene, both begin calls must undo what they prepared: the screen
    // is the render target again and the state is idle, so no matching end call is needed.
    device->sceneBegins = false;
    EXPECT_EQ(render->fBeginFrame(), 0);
    EXPECT_TRUE(log.fHasLine("ERROR BeginScene"));
    EXPECT_EQ(render->fBeginTarget(target), 0);
    EXPECT_TRUE(log.fHasLine("ERROR BeginTarget"));
    EXPECT_EQ(device->renderTarget, 0u);
    EXPECT_EQ(render->frameState, KC_RENDER::IDLE);

    render->fFreeTarget(target);
    // Two targets were created and one was freed.
    EXPECT_EQ(render->targets.size(), 1u);
}

TEST_F(RenderTest, ResolutionChangeResetsOnlyWhenSomethingChanges) {
    int resets = log.fCountLine("ResetDevice");
    // These are the size and mode the device already has from initialisation, so no reset takes
    // place.
    render->fResolutionChange(1024, 768, false, false);
    EXPECT_EQ(log.fCountLine("ResetDevice"), resets);
    render->fResolutionChange(800, 600, false, false);
    EXPECT_EQ(log.fCountLine("ResetDevice"), resets + 1);
    EXPECT_TRUE(log.fHasLine("_presentParameters.BackBufferWidth= 800"));
    EXPECT_EQ(render->letterbox, KC_MATRIX::fIdentity());
}

TEST_F(RenderTest, FitModeLetterboxesAWideDesktop) {
    platform.screenWidth = 1920;
    platform.screenHeight = 1080;
    // In full screen the back buffer takes the desktop's size rather than the requested one, and
    // the game's 1024 x 768 picture is fitted into it.
    render->fResolutionChange(1024, 768, true, true);
    EXPECT_EQ(render->screenSize, KC_VEC2I(1920, 1080));
    EXPECT_EQ(render->backBufferSize, KC_VEC2I(1920, 1080));
    // The screen allows a scale of 1920 / 1024 = 1.875 across and 1080 / 768 = 1.40625 down. The
    // smaller one is used for both, which leaves 1.40625 / 1.875 = 0.75 of the width.
    EXPECT_FLOAT_EQ(render->letterbox.m[0][0], 0.75f);
    EXPECT_EQ(render->letterbox.m[1][1], 1.0f);
    // The picture's corners land at 0.75 of the screen's half-width.
    KC_MATRIX camera = render->world * render->view * render->projection;
    EXPECT_NEAR(camera.fTransformPoint({0, 0, 0}).x, -0.75f, 1e-5);
    EXPECT_NEAR(camera.fTransformPoint({1025, 769, 0}).x, 0.75f, 1e-5);
    EXPECT_NEAR(camera.fTransformPoint({1025, 769, 0}).y, -1.0f, 1e-5);

    // A tall screen gets bars above and below instead.
    platform.screenWidth = 1024;
    platform.screenHeight = 1024;
    render->fResolutionChange(800, 600, true, true);
    // The scales are now 1024 / 800 = 1.28 across and 1024 / 600, about 1.707, down. The width is
    // the limit, so the height shrinks to 1.28 / 1.707 = 0.75.
    EXPECT_FLOAT_EQ(render->letterbox.m[1][1], (1024.0f / 800) / (1024.0f / 600));
    // Windowed, the fit flag changes nothing.
    render->fResolutionChange(1024, 768, false, true);
    EXPECT_EQ(render->letterbox, KC_MATRIX::fIdentity());
}

TEST_F(RenderTest, CameraMapsGameCoordinatesOntoTheScreen) {
    KC_MATRIX camera = render->world * render->view * render->projection;
    // One more than the logical size spans the screen: (0, 0) top-left, (W+1, H+1) bottom-right.
    KC_VEC3 topLeft = camera.fTransformPoint({0, 0, 0});
    KC_VEC3 bottomRight = camera.fTransformPoint({1025, 769, 0});
    EXPECT_NEAR(topLeft.x, -1.0f, 1e-5);
    EXPECT_NEAR(topLeft.y, 1.0f, 1e-5);
    EXPECT_NEAR(bottomRight.x, 1.0f, 1e-5);
    EXPECT_NEAR(bottomRight.y, -1.0f, 1e-5);
    // Positive z comes toward the viewer: the same point moves away from the centre.
    EXPECT_LT(camera.fTransformPoint({0, 0, 10}).x, topLeft.x);
    // A target's camera uses its size exactly.
    KC_RENDER_TARGET* target = render->fCreateTarget(64, 32);
    // A target has its own view and projection but shares the renderer's world matrix. Without the
    // extra unit, (64, 32) itself is the bottom right corner.
    KC_MATRIX targetCamera = render->world * target->view * target->projection;
    EXPECT_NEAR(targetCamera.fTransformPoint({64, 32, 0}).x, 1.0f, 1e-5);
    EXPECT_NEAR(targetCamera.fTransformPoint({64, 32, 0}).y, -1.0f, 1e-5);
}

TEST_F(RenderTest, PointsFillTheBufferInBlocksAndWrap) {
    std::vector<KC_POINT> points(1100);
    // Chains the points into a list in vector order. The last one keeps its default link and ends
    // the list, so the renderer finds the length by following the links.
    for (size_t i = 0; i + 1 < points.size(); ++i) points[i].next = &points[i + 1];
    ASSERT_EQ(render->fBeginFrame(), 1);
    // 1100 points: two full blocks and a remainder, each taking a 512-point slot.
    render->fDrawPoints(&points[0], nullptr, KC_STATE::ALPHA_BLEND | KC_STATE::POINT_SPRITES);
    ASSERT_EQ(device->pointDraws.size(), 3u);
    EXPECT_EQ(device->pointDraws[0].offset, 0);
    EXPECT_EQ(device->pointDraws[1].offset, 512);
    EXPECT_EQ(device->pointDraws[2].offset, 1024);
    // 1100 - 2 * 512 = 76 points are left for the third block. It still takes up a whole slot, so
    // the cursor moves on to 1024 + 512 = 1536.
    EXPECT_EQ(device->pointDraws[2].count, 76);
    EXPECT_EQ(render->pointCursor, 1536);
    EXPECT_TRUE(device->pointSprites);
    // 5000 points: the cursor runs past 4096 and starts again at 0.
    std::vector<KC_POINT> more(5000);
    for (size_t i = 0; i + 1 < more.size(); ++i) more[i].next = &more[i + 1];
    device->fClearRecord();
    render->fDrawPoints(&more[0], nullptr, KC_STATE::ALPHA_BLEND | KC_STATE::POINT_SPRITES);
    std::vector<int> offsets;
    for (const auto& d : device->pointDraws) offsets.push_back(d.offset);
    // The buffer has 4096 / 512 = 8 slots. Starting at 1536, five blocks fill it to the end and
    // the sixth starts again at 0. The 5000 points need ten blocks, the last holding 5000 - 4608 =
    // 392.
    EXPECT_EQ(offsets, (std::vector<int>{1536, 2048, 2560, 3072, 3584, 0, 512, 1024, 1536, 2048}));
    EXPECT_EQ(device->pointDraws.back().count, 5000 - 9 * 512);
}

TEST_F(RenderTest, TexturesLoadFromFilesAndMemoryOrFallBack) {
    KC_TEXTURE* missing = render->fLoadTexture("no/such/file.png");
    // A failed load gives the shared default texture instead of null, so callers can draw without
    // a check; a failure is recognised by comparing with defaultTexture.
    EXPECT_EQ(missing, render->defaultTexture);
    EXPECT_TRUE(log.fHasLine("Textue not load no/such/file.png"));

    const char garbage[] = "this is not a picture";
    EXPECT_EQ(render->fLoadTextureFromMemory(garbage, sizeof garbage), render->defaultTexture);
    EXPECT_TRUE(log.fHasLine("Texture load from memory failed"));
    EXPECT_EQ(render->fLoadTextureFromMemory(nullptr, 10), render->defaultTexture);

    std::vector<unsigned char> png = fPictureBytes(3, 2, 0x80102030);
    // A truncated picture is refused too.
    EXPECT_EQ(render->fLoadTextureFromMemory(png.data(), png.size() / 2), render->defaultTexture);
    KC_TEXTURE* fromMemory = render->fLoadTextureFromMemory(png.data(), png.size());
    ASSERT_NE(fromMemory, render->defaultTexture);
    EXPECT_TRUE(log.fHasLine("Texture from memory loaded "));
    EXPECT_EQ(fromMemory->size, KC_VEC2I(3, 2));
    // The last pixel of the 3 x 2 picture, read through fTexel because a loaded texture may be
    // placed on a shared page.
    EXPECT_EQ(fTexel(fromMemory, 2, 1), 0x80102030u);
    EXPECT_TRUE(render->textures.count(fromMemory));

    std::vector<unsigned char> jpeg = fPictureBytes(8, 8, 0xFF3080C0, true);
    KC_TEXTURE* photo = render->fLoadTextureFromMemory(jpeg.data(), jpeg.size());
    ASSERT_NE(photo, render->defaultTexture);
    uint32_t decoded = fTexel(photo, 3, 3);
    EXPECT_EQ(decoded >> 24, 0xFFu);
    // JPEG is lossy, so the green channel is compared with a tolerance of 4. The format has no
    // alpha, which is why the check above expects it to be fully opaque.
    EXPECT_NEAR(static_cast<int>((decoded >> 8) & 0xFF), 0x80, 4);

    KC_TEMP_FOLDER folder;
    std::string path = folder.path + "/picture.png";
    // The stream is a temporary, destroyed at the end of this statement; that closes the file, so
    // its contents are complete before the renderer opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    KC_TEXTURE* fromFile = render->fLoadTexture(path);
    ASSERT_NE(fromFile, render->defaultTexture);
    EXPECT_EQ(fTexel(fromFile, 0, 0), 0x80102030u);
}

TEST_F(RenderTest, ReleasingTexturesSparesTheDefaultAndFlushesFirst) {
    size_t count = render->textures.size();
    // Failed loads hand out this same texture to many holders, so releasing it has to do nothing,
    // or one holder would take it away from the rest.
    render->fReleaseTexture(render->defaultTexture);
    EXPECT_EQ(render->textures.size(), count);
    EXPECT_TRUE(device->textureMemory.count(render->defaultTexture->handle));

    KC_TEXTURE* a = render->fCreateTexture(4, 4);
    EXPECT_EQ(render->textures.size(), count + 1);
    ASSERT_EQ(render->fBeginFrame(), 1);
    fSprite(0, 0, a);
    render->fReleaseTexture(a);  // its quad was drawn before the texture went away
    ASSERT_EQ(device->draws.size(), 1u);
    // The renderer compares each draw with the current texture; leaving the released pointer there
    // would let a later draw be matched against an object that no longer exists.
    EXPECT_EQ(render->currentTexture, nullptr);
    EXPECT_EQ(render->textures.size(), count);
    EXPECT_EQ(render->fCreateTexture(0, 4), nullptr);
}

TEST_F(RenderTest, LockUnlockAndUpload) {
    KC_TEXTURE* a = render->fCreateTexture(2, 2);
    uint32_t* pixels = render->fTextureLock(a);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[3], 0u);  // new textures start transparent black
    pixels[3] = 0xFF123456;
    // A texture has one lock at a time: a second request gives null and a log line, and leaves the
    // first lock valid, since the unlock that follows succeeds. An unlock without a lock returns
    // false.
    EXPECT_EQ(render->fTextureLock(a), nullptr);  // already locked
    EXPECT_TRUE(log.fHasLine("KC_RENDER::fTextureLock ERROR"));
    EXPECT_TRUE(render->fTextureUnlock(a));
    EXPECT_FALSE(render->fTextureUnlock(a));
    // Element 3 of a 2 x 2 texture is its bottom right pixel. What was written through the locked
    // pointer is in the device's memory after the unlock.
    EXPECT_EQ(device->textureMemory[a->handle].pixels[3], 0xFF123456u);

    const uint32_t fill[4] = {1, 2, 3, 4};
    EXPECT_TRUE(render->fTextureUpload(a, fill));
    EXPECT_EQ(device->textureMemory[a->handle].pixels, (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_FALSE(render->fTextureUpload(nullptr, fill));
}

namespace {

// What one still frame shows: a background, then a sprite whose picture the cases change.
struct STILL_FRAME {
    KC_TEXTURE* background = nullptr;
    KC_TEXTURE* texture = nullptr;
    float x = 40.0f;
    uint32_t color = 0xFFFFFFFF;
    uint32_t state = KC_STATE::SPRITE;
    // Adds a sprite with the same texture and state as the one before it, so the batch grows
    // longer while the number of batches stays the same.
    bool extraSprite = false;
};

}  // namespace

// The picture on screen is presented again only when something in it changed.
TEST_F(RenderTest, AFrameLikeThePictureOnScreenIsNeitherDrawnNorPresented) {
    const std::vector<uint32_t> bright(4 * 4, 0xFFFFFFFF);  // a whole 4 x 4 texture
    STILL_FRAME still;
    still.background = render->fCreateTexture(4, 4);
    still.texture = render->fCreateTexture(4, 4);
    KC_TEXTURE* other = render->fCreateTexture(4, 4);
    // The optional midway step runs after both sprites are queued and before the frame ends, so it
    // can disturb a frame whose earlier draws are already decided.
    auto frame = [&](const STILL_FRAME& f, const std::function<void()>& midway = nullptr) {
        ASSERT_EQ(render->fBeginFrame(), 1);
        fSprite(0, 0, f.background);
        fSprite(f.x, 20, f.texture, f.state, f.color);
        if (midway) midway();
        if (f.extraSprite) fSprite(60, 20, f.texture, f.state, f.color);
        render->fEndFrame();
    };
    frame(still);
    ASSERT_EQ(device->presents, 1);
    // The two sprites use different textures, hence two draws. Nothing was on screen before, so
    // the first frame is drawn and presented.
    ASSERT_EQ(device->draws.size(), 2u);

    // Empties the recorded calls and draws but not the count of presents, which goes on from 1.
    device->fClearRecord();
    frame(still);
    EXPECT_EQ(device->presents, 1) << "an identical frame is not presented";
    EXPECT_TRUE(device->draws.empty()) << "nor drawn";
    // The scene is begun and ended as usual, but even the clear is absent: the renderer holds the
    // work back until the end of the frame, when it can tell whether the picture differs.
    EXPECT_EQ(device->calls, (std::vector<std::string>{"begin scene", "end scene"}));
    // The counters describe what the game queued, not what reached the device, so a skipped frame
    // reports the same numbers as a drawn one.
    EXPECT_EQ(render->drawRequests, 2);
    EXPECT_EQ(render->batches, 2);

    struct CHANGE {
        const char* what;
        std::function<void(STILL_FRAME&)> change;  // before the frame
        std::function<void()> midway;              // while it is queued
    };
    const CHANGE changes[] = {
        {"a vertex colour", [](STILL_FRAME& f) { f.color = 0xFF00FF00; }, nullptr},
        {"a vertex position", [](STILL_FRAME& f) { f.x = 41.0f; }, nullptr},
        {"the texture", [&](STILL_FRAME& f) { f.texture = other; }, nullptr},
        {"the state word", [](STILL_FRAME& f) { f.state |= KC_STATE::ADDITIVE; }, nullptr},
        {"one sprite more", [](STILL_FRAME& f) { f.extraSprite = true; }, nullptr},
        {"the clear colour", [&](STILL_FRAME&) { render->fSetClearColor(0xFF000000); }, nullptr},
        {"the pixels of a texture on screen",
         [&](STILL_FRAME&) { render->fTextureUpload(still.texture, bright.data()); }, nullptr},
        {"the pixels of a texture drawn earlier in the frame", nullptr,
         [&] { render->fTextureUpload(still.background, bright.data()); }},
        {"a render-target pass",
         [&](STILL_FRAME&) {
             // Has to happen before the frame, because a pass is refused while a frame is open.
             // The pass disturbs the frame that follows although that frame's own draws are
             // unchanged.
             KC_RENDER_TARGET* target = render->fCreateTarget(8, 8);
             ASSERT_EQ(render->fBeginTarget(target), 1);
             render->fEndTarget();
             render->fFreeTarget(target);
         },
         nullptr},
        {"a read-back of the frame", nullptr,
         [&] {
             // Whoever reads pixels needs them to exist, so a frame that would otherwise be
             // skipped has to be drawn in full.
             KC_VEC2I size;
             std::vector<uint32_t> pixels;
             render->fReadPixels(nullptr, size, pixels);
         }},
    };
    for (const CHANGE& c : changes) {
        SCOPED_TRACE(c.what);
        STILL_FRAME changed = still;
        // Puts the unchanged picture back on screen before each case. Some changes outlast their
        // case, such as the clear colour and the uploaded pixels; drawing the picture again makes
        // them part of the new starting point.
        frame(still);
        frame(still);
        const int presents = device->presents;
        if (c.change) c.change(changed);
        device->fClearRecord();
        frame(changed, c.midway);
        EXPECT_EQ(device->presents, presents + 1);
        ASSERT_GE(device->draws.size(), 2u) << "the whole frame is drawn";
        EXPECT_EQ(device->draws[0].texture, still.background->handle);
        // Call 0 begins the scene, and searching at position 0 only makes this a test for a
        // prefix. The clear shows that the frame was rebuilt from nothing and not added to the old
        // picture.
        EXPECT_EQ(device->calls[1].rfind("clear", 0), 0u) << "after a clear";
        // Drawn once, the changed picture is the one on screen.
        if (c.midway) continue;  // the read-back or upload happens again in every such frame
        // The changed frame is repeated as it was, without the change being applied again, and has
        // to be skipped.
        frame(changed);
        EXPECT_EQ(device->presents, presents + 1);
    }
}

namespace {

// A screen for partial frames: a full-window background, two sprites sharing one batch and a badge
// of its own texture, each placed so the cases can tell which of them a rectangle covers.
struct BUSY_SCREEN {
    uint32_t backgroundColor = 0xFFFFFFFF, firstColor = 0xFFFFFFFF;
    float firstX = 100.0f;
    bool badge = true, sparks = false;
    bool glow = false;  // an additive quad over the first sprite, between it and its batch's second
};

// Whether rect covers the w x h game area at (x, y) and reaches at most slack pixels past it: the
// camera maps 1025 game units on 1024 pixels, and the rectangle keeps a margin for filtering.
testing::AssertionResult fCoversTightly(const KC_RECTI& rect, int x, int y, int w, int h, int slack = 5) {
    // For a 16 x 16 area at (100, 200) the rectangle may begin at x 95 to 100 and must end at x
    // 115 to 121. It may fall one pixel short on the right and at the bottom.
    if (rect.x <= x && rect.y <= y && rect.x + rect.width >= x + w - 1 && rect.y + rect.height >= y + h - 1 &&
        rect.x >= x - slack && rect.y >= y - slack && rect.x + rect.width <= x + w + slack &&
        rect.y + rect.height <= y + h + slack)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rect " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                                       << " for " << x << "," << y << " " << w << "x" << h;
}

}  // namespace

// The quads drawn while the device's clip was rect, as the game areas (x, y, w, h) they cover.
std::vector<KC_RECTI> fQuadsDrawnInside(const KC_RECORDING_BACKEND& device, const KC_RECTI& rect) {
    std::vector<KC_RECTI> quads;
    for (const KC_RECORDING_BACKEND::DRAW& draw : device.draws) {
        if (!draw.clipped || !(draw.clip == rect)) continue;
        for (size_t i = 0; i + 5 < draw.indices.size(); i += 6) {
            const KC_VERTEX& a = draw.vertices[draw.indices[i]];
            const KC_VERTEX& c = draw.vertices[draw.indices[i + 2]];
            quads.push_back({static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(c.x - a.x),
                             static_cast<int>(c.y - a.y)});
        }
    }
    return quads;
}

// Where the device can show part of a frame, a change is drawn and shown inside the rectangles
// around where it was and where it is, and nowhere else; into each rectangle go, in the frame's
// order, exactly the quads that reach into it, so what lies under and over the change stays right.
// A change without bounds or over half the picture is drawn whole.
TEST_F(RenderTest, ASmallChangeIsDrawnAndShownInTheRectanglesAroundItAlone) {
    fShowFramesInPart();
    KC_TEXTURE* backdrop = render->fCreateTexture(4, 4);
    KC_TEXTURE* tiles = render->fCreateTexture(4, 4);
    KC_TEXTURE* badge = render->fCreateTexture(4, 4);
    std::vector<KC_POINT> sparks(3);
    for (size_t i = 0; i < sparks.size(); ++i) sparks[i] = {500.0f + 10 * i, 300.0f, 0.0f, 4.0f};
    sparks[0].next = &sparks[1];
    // The game areas of the frame's quads, in paint order.
    auto quads = [](const BUSY_SCREEN& s) {
        std::vector<KC_RECTI> all = {{0, 0, 1024, 768}, {static_cast<int>(s.firstX), 200, 16, 16}};
        if (s.glow) all.push_back({static_cast<int>(s.firstX), 200, 16, 16});
        all.push_back({600, 400, 16, 16});
        if (s.badge) all.push_back({800, 50, 16, 16});
        return all;
    };
    auto frame = [&](const BUSY_SCREEN& s) {
        ASSERT_EQ(render->fBeginFrame(), 1);
        render->fSetObjectMatrix(KC_TRANSFORM());
        TEST_QUAD whole(1024, 768, s.backgroundColor);
        render->fDraw(whole.vertices, backdrop, KC_STATE::SPRITE, 4, TEST_QUAD::INDICES, 6);
        fSprite(s.firstX, 200, tiles, KC_STATE::SPRITE, s.firstColor);
        if (s.glow) fSprite(s.firstX, 200, tiles, KC_STATE::SPRITE | KC_STATE::ADDITIVE);
        fSprite(600, 400, tiles);
        if (s.badge) fSprite(800, 50, badge);
        if (s.sparks) render->fDrawPoints(&sparks[0], nullptr, KC_STATE::ALPHA_BLEND | KC_STATE::POINT_SPRITES);
        render->fEndFrame();
    };
    const BUSY_SCREEN still;
    // A new window is drawn whole until it has settled; then the still picture is not shown again.
    for (int i = 0; i < KC_RENDER::SETTLE_FRAMES; ++i) frame(still);
    frame(still);
    ASSERT_EQ(device->presents, KC_RENDER::SETTLE_FRAMES);
    ASSERT_TRUE(device->presentedRects.empty());

    struct CASE {
        const char* what;
        std::function<void(BUSY_SCREEN&)> change;
        std::vector<KC_RECTI> areas;  // the game areas a partial frame covers, one rectangle each; none: drawn whole
        bool repeats = true;          // drawn again, the frame is the same (point blocks take a new slot each time)
    };
    const CASE cases[] = {
        {"a sprite moves within its batch: where it is and where it was",
         [](BUSY_SCREEN& s) { s.firstX = 300; },
         {{300, 200, 16, 16}, {100, 200, 16, 16}}},
        {"a sprite's colour changes, its neighbour in the batch does not",
         [](BUSY_SCREEN& s) { s.firstColor = 0x80FFFFFF; },
         {{100, 200, 16, 16}}},
        {"the last draw goes: the frame stops short", [](BUSY_SCREEN& s) { s.badge = false; }, {{800, 50, 16, 16}}},
        {"a glow comes between two sprites of a batch, splitting it: every draw after it shifts",
         [](BUSY_SCREEN& s) { s.glow = true; },
         {{100, 200, 16, 16}}},
        {"two changes far apart are two rectangles",
         [](BUSY_SCREEN& s) {
             s.firstColor = 0x80FFFFFF;
             s.badge = false;
         },
         {{100, 200, 16, 16}, {800, 50, 16, 16}}},
        {"the full-window background changes", [](BUSY_SCREEN& s) { s.backgroundColor = 0xFF000000; }, {}},
        {"point sprites come: they have no bounds here", [](BUSY_SCREEN& s) { s.sparks = true; }, {}, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        BUSY_SCREEN changed = still;
        c.change(changed);
        const int presents = device->presents;
        device->fClearRecord();
        device->presentedRects.clear();
        frame(changed);
        const bool partial = !c.areas.empty();
        EXPECT_EQ(device->presents, presents + (partial ? 0 : 1));
        ASSERT_EQ(device->presentedRects.size(), c.areas.size());
        for (size_t i = 0; i < c.areas.size(); ++i) {
            const KC_RECTI& rect = device->presentedRects[i];
            const KC_RECTI& area = c.areas[i];
            EXPECT_TRUE(fCoversTightly(rect, area.x, area.y, area.width, area.height));
            // Exactly the quads that reach into the rectangle, in the frame's order.
            std::vector<KC_RECTI> inside;
            for (const KC_RECTI& q : quads(changed))
                if (q.x < rect.x + rect.width && rect.x < q.x + q.width && q.y < rect.y + rect.height &&
                    rect.y < q.y + q.height)
                    inside.push_back(q);
            EXPECT_EQ(fQuadsDrawnInside(*device, rect), inside) << "rectangle " << i;
            const std::string clip = "clip " + std::to_string(rect.x) + " " + std::to_string(rect.y) + " " +
                                     std::to_string(rect.width) + " " + std::to_string(rect.height);
            const auto at = std::find(device->calls.begin(), device->calls.end(), clip);
            ASSERT_NE(at, device->calls.end());
            ASSERT_NE(at + 1, device->calls.end());
            EXPECT_EQ(at[1].rfind("clear", 0), 0u) << "the clip is set before the clear";
        }
        if (partial) {
            size_t clippedDraws = 0;
            for (const KC_RECORDING_BACKEND::DRAW& draw : device->draws) clippedDraws += draw.clipped;
            EXPECT_EQ(clippedDraws, device->draws.size()) << "nothing is drawn outside the rectangles";
            EXPECT_EQ(device->calls[device->calls.size() - 2], "clip off") << "lifted before the scene ends";
            EXPECT_FALSE(device->clipped);
        } else {
            EXPECT_EQ(device->draws.size(), 2u + changed.badge + 2 * changed.glow) << "the whole frame, once";
        }
        if (!c.repeats) continue;
        // The changed picture is now the one on screen; going back is one change again.
        const int shown = render->framesShown;
        frame(changed);
        EXPECT_EQ(render->framesShown, shown);
        frame(still);
        EXPECT_EQ(render->framesShown, shown + 1);
    }

    // An exposed window is drawn whole, whatever changed.
    render->fWindowExposed();
    const int presents = device->presents;
    device->presentedRects.clear();
    BUSY_SCREEN moved = still;
    moved.firstX = 110;
    frame(moved);
    EXPECT_EQ(device->presents, presents + 1);
    EXPECT_TRUE(device->presentedRects.empty());
}

// After the window changes (its drawable, full screen and its letterbox, its place) the frames are
// drawn whole until the window has settled: a window manager gives a window its new size over a
// few frames, and a partial frame meanwhile kept a stale, shifted or blank picture around its change.
TEST_F(RenderTest, AChangedWindowIsDrawnWholeUntilItSettles) {
    fShowFramesInPart();
    KC_TEXTURE* tile = render->fCreateTexture(4, 4);
    uint32_t color = 0xFFFFFFFF;
    // A still screen whose one small sprite changes colour in every frame.
    auto frame = [&] {
        color ^= 0x00FF0000;
        ASSERT_EQ(render->fBeginFrame(), 1);
        fSprite(500, 300, tile, KC_STATE::SPRITE, color);
        fSprite(100, 100, tile);
        render->fEndFrame();
    };
    for (int i = 0; i < KC_RENDER::SETTLE_FRAMES + 1; ++i) frame();
    struct CASE {
        const char* what;
        std::function<void()> change;
    };
    const CASE cases[] = {
        {"resized to 800 x 600", [&] { platform.placedWidth = 800, platform.placedHeight = 600; }},
        {"resized to 1100 x 800", [&] { platform.placedWidth = 1100, platform.placedHeight = 800; }},
        {"back to 1024 x 768", [&] { platform.placedWidth = 1024, platform.placedHeight = 768; }},
        {"full screen, letterboxed", [&] { platform.placedFullScreen = true; }},
        {"a window again", [&] { platform.placedFullScreen = false; }},
        {"moved or exposed, same size", [&] { render->fWindowExposed(); }},
        {"full screen by the device's mode", [&] { render->fResolutionChange(1024, 768, true, true); }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_FALSE(device->presentedRects.empty()) << "a settled window shows small changes in part";
        c.change();
        for (int i = 0; i < KC_RENDER::SETTLE_FRAMES; ++i) {
            const int presents = device->presents;
            device->presentedRects.clear();
            ASSERT_NO_FATAL_FAILURE(frame());
            EXPECT_EQ(device->presents, presents + 1) << "frame " << i << " after the change";
            EXPECT_TRUE(device->presentedRects.empty()) << "frame " << i << " after the change";
        }
    }
}

// A frame drawn into several rectangles is replayed once for each, and every replay starts from the
// device state the frame began in, though the frame left the device in another: here each replay's
// first quad, a full-window glow, relies on the additive blend the frame began in.
TEST_F(RenderTest, EveryRectangleOfAFrameIsDrawnFromTheStateTheFrameBeganIn) {
    fShowFramesInPart();
    KC_TEXTURE* glow = render->fCreateTexture(4, 4);
    KC_TEXTURE* plain = render->fCreateTexture(4, 4);
    auto frame = [&](uint32_t color, bool lastGlow) {
        ASSERT_EQ(render->fBeginFrame(), 1);
        render->fSetObjectMatrix(KC_TRANSFORM());
        TEST_QUAD whole(1024, 768);
        render->fDraw(whole.vertices, glow, KC_STATE::SPRITE | KC_STATE::ADDITIVE, 4, TEST_QUAD::INDICES, 6);
        fSprite(100, 200, plain, KC_STATE::SPRITE, color);
        fSprite(800, 50, plain, KC_STATE::SPRITE, color);
        if (lastGlow) fSprite(400, 600, glow, KC_STATE::SPRITE | KC_STATE::ADDITIVE);
        render->fEndFrame();
    };
    for (int i = 0; i <= KC_RENDER::SETTLE_FRAMES; ++i) frame(0xFFFFFFFF, true);  // the device is left additive
    device->fClearRecord();
    frame(0x80FFFFFF, false);  // begins additive without saying so, ends normal
    ASSERT_EQ(device->presentedRects.size(), 3u);
    for (size_t r = 0; r < device->presentedRects.size(); ++r) {
        SCOPED_TRACE(r);
        std::vector<const KC_RECORDING_BACKEND::DRAW*> replay;
        for (const KC_RECORDING_BACKEND::DRAW& draw : device->draws)
            if (draw.clip == device->presentedRects[r]) replay.push_back(&draw);
        ASSERT_FALSE(replay.empty());
        EXPECT_TRUE(replay[0]->additive) << "the glow under everything";
        for (size_t d = 1; d < replay.size(); ++d) EXPECT_FALSE(replay[d]->additive) << "the plain sprites";
    }
}

// The window's events reach the device through the message pump: an exposed window is drawn again
// though nothing changed; a hidden one gets no frames at all.
TEST_F(RenderTest, WindowEventsForceOrStopFrames) {
    KC_RENDER* saved = gRender;
    gRender = render.get();
    KC_TEXTURE* a = render->fCreateTexture(4, 4);
    auto frame = [&] {
        int begun = render->fBeginFrame();
        if (begun != 1) return begun;
        fSprite(0, 0, a);
        render->fEndFrame();
        return begun;
    };
    auto pump = [&](KC_PLATFORM_EVENT::TYPE type) {
        KC_PLATFORM_EVENT event;
        event.type = type;
        platform.fInject(event);
        fPumpMessages(nullptr, nullptr);
    };
    // An expose forces frames until the window has settled.
    auto settle = [&] {
        for (int i = 1; i < KC_RENDER::SETTLE_FRAMES; ++i) frame();
    };
    frame();
    frame();
    ASSERT_EQ(device->presents, 1);
    pump(KC_PLATFORM_EVENT::EXPOSED);
    int presents = device->presents;
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(device->presents, presents + 1) << "an expose forces the frame";
    settle();
    presents = device->presents;
    frame();
    EXPECT_EQ(device->presents, presents);

    pump(KC_PLATFORM_EVENT::HIDDEN);
    device->fClearRecord();
    EXPECT_EQ(frame(), -1);
    EXPECT_TRUE(device->calls.empty()) << "nothing is begun while hidden";
    pump(KC_PLATFORM_EVENT::EXPOSED);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(device->presents, presents + 1) << "shown again, the picture is drawn again";
    settle();

    // A lost device (a minimised GL window) does the same through the device's status.
    presents = device->presents;
    device->status = KC_DEVICE_STATUS::LOST;
    EXPECT_EQ(frame(), -1);
    device->status = KC_DEVICE_STATUS::OK;
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(device->presents, presents + 1);
    gRender = saved;
}
