#include "tests/harness/gl_test.h"

#include "engine/core/globals.h"
#include "tests/harness/prerequisite.h"

namespace KOR {

void KC_GL_TEST::SetUp() {
    previous = fSetPlatform(&platform);
    // Made at the largest size any test uses: SDL's offscreen driver keeps the first surface size,
    // and GL's bottom-left origin lets smaller drawables use its lower-left part.
    if (!platform.fCreateWindow("gl test", 1920, 1080)) KC_PREREQUISITE_MISSING() << "no GL window here";
    platform.fPlaceWindow(0, 0, 1024, 768, false);
    render = std::make_unique<KC_RENDER>();
    ASSERT_EQ(render->fInit(nullptr, 0.1f, 0.0f), 1) << log.text;
    ASSERT_NE(render->defaultTexture, nullptr) << log.text;
    gRender = render.get();
    render->fSetClearColor(0xFF000000);
}

void KC_GL_TEST::TearDown() {
    gRender = nullptr;
    render.reset();
    platform.fPlaceWindow(0, 0, 1024, 768, false);
    fSetPlatform(previous);
}

KC_FRAME_PIXELS KC_GL_TEST::fRead(KC_RENDER_TARGET* target) {
    KC_FRAME_PIXELS frame;
    EXPECT_TRUE(fReadFrame(frame, target));
    return frame;
}

KC_FRAME_PIXELS KC_GL_TEST::fFrame(const char* png) {
    KC_FRAME_PIXELS frame = fRead();
    render->fEndFrame();
    EXPECT_TRUE(fWritePng(frame, png));
    return frame;
}

}  // namespace KOR
