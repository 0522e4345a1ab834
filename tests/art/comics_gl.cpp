// The comics composed from the forged pictures and the string table as the comics screens draw
// them, in English and Russian: the opening page (three pictures and the greeting written into a
// render target and turned onto the note), the second page, and the closing page with the farewell
// in red on its scroll. Written as art_comic_start_<en|ru>.png, art_comic_hall.png and
// art_comic_end_<en|ru>.png. Checked: the captions land on the light paper meant for them, whole.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "tests/art/composer_gl.h"

using namespace KOR;

namespace {

constexpr const char* PLAYER = "Mei";

class ComicsGl : public KC_COMPOSER_GL_TEST {
protected:
    // The greeting drawn into a 1024 x 768 target as the opening comic does: bold font with
    // tracking + 5 and scale + 0.5, alignment 5, opaque black, at (512, 15).
    KC_RENDER_TARGET* fGreetingTarget(LANGUAGE language) {
        KC_RENDER_TARGET* target = render->fCreateTarget(W, H);
        EXPECT_NE(target, nullptr);
        EXPECT_EQ(render->fBeginTarget(target), 1);
        // The scale is the glyphs' own: each glyph grows about its place, the pen keeps its steps.
        bold->pageSprite->fSetScale(1.5f);
        bold->fSetTracking(-3 + 5);
        fWrite(*bold, 512, 15, fText(language, "start_comics_text", PLAYER), 0xFF000000, 5);
        render->fFlush();
        bold->pageSprite->fSetScale(1.0f);
        bold->fSetTracking(-3);
        EXPECT_EQ(render->fEndTarget(), 0);
        return target;
    }
    void fStartPage(KC_RENDER_TARGET* greeting) {
        EXPECT_EQ(render->fBeginFrame(), 1);
        fDraw("Comic1.png", 1, 1, 1);
        fDraw("Comic2.png", W, 1, 2);
        if (greeting) {
            auto text = std::make_unique<KC_SPRITE>(greeting->texture);
            text->fSetPivot(0);
            text->fSetScale(0.5f);
            text->fSetRotation(-0.235f);
            text->fSetPosition(787, bold->lineHeight / 2.0f + 360);
            text->fDraw();
            sprites.push_back(std::move(text));
        }
        fDraw("Comic3.png", W + 1, H - 1, 4);
        fDraw("nextbtn.png", W - 50, H - 60, 0, 5, 1, 0);
    }
    void fEndPage(LANGUAGE language, bool texts) {
        EXPECT_EQ(render->fBeginFrame(), 1);
        fDraw("Comic_finish.jpg", W / 2.0f, H / 2.0f);
        fDraw("nextbtn.png", W - 50, H - 60, 0, 5, 1, 0);
        if (!texts) return;
        fWrite(*bold, 638, 356, fText(language, "end_comics_player_name", PLAYER), 0xFFFF0000, 0);
        fWrite(*regular, 638, 420, fText(language, "end_comics_text"), 0xFFFF0000, 0);
    }
};

// Every pixel the caption changed lies on paper (light in the bare picture), and there are enough.
void fExpectOnPaper(const KC_FRAME_PIXELS& shot, const KC_FRAME_PIXELS& bare, int minimum) {
    int ink = 0, offPaper = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            if (fChangedPixels(shot, bare, x, y, x + 1, y + 1) == 0) continue;
            ++ink;
            offPaper += fLuma(bare.fAt(x, y)) < 150;
        }
    EXPECT_GT(ink, minimum) << "the caption hardly shows";
    EXPECT_EQ(offPaper, 0) << "the caption runs off its paper";
}

const struct {
    KC_COMPOSER_GL_TEST::LANGUAGE language;
    const char* suffix;
} LANGUAGES[] = {{KC_COMPOSER_GL_TEST::ENGLISH, "en"}, {KC_COMPOSER_GL_TEST::RUSSIAN, "ru"}};

TEST_F(ComicsGl, OpeningPageWritesTheGreetingOnTheNote) {
    fStartPage(nullptr);
    const KC_FRAME_PIXELS bare = fRead();
    render->fEndFrame();
    for (const auto& l : LANGUAGES) {
        SCOPED_TRACE(l.suffix);
        KC_RENDER_TARGET* greeting = fGreetingTarget(l.language);
        fStartPage(greeting);
        const KC_FRAME_PIXELS shot = fShot(std::string("art_comic_start_") + l.suffix + ".png");
        ASSERT_TRUE(missing.empty());
        fExpectOnPaper(shot, bare, 3000);
        render->fFreeTarget(greeting);
    }
    // The three pictures leave black gutters between them: the page reads as three panels.
    EXPECT_LT(fLuma(bare.fAt(521, 600)), 20.0);
    EXPECT_LT(fLuma(bare.fAt(800, 408)), 20.0);
}

TEST_F(ComicsGl, SecondPageIsOnePicture) {
    EXPECT_EQ(render->fBeginFrame(), 1);
    fDraw("Comic1-2.jpg", W / 2.0f, H / 2.0f);
    fDraw("nextbtn.png", W - 50, H - 60, 0, 5, 1, 0);
    const KC_FRAME_PIXELS shot = fShot("art_comic_hall.png");
    ASSERT_TRUE(missing.empty());
    // The first room is lit, the last still dark.
    EXPECT_GT(fLuma(shot.fAt(100, 250)), fLuma(shot.fAt(925, 250)) + 60);
}

TEST_F(ComicsGl, ClosingPageWritesTheFarewellOnTheScroll) {
    fEndPage(ENGLISH, false);
    const KC_FRAME_PIXELS bare = fRead();
    render->fEndFrame();
    for (const auto& l : LANGUAGES) {
        SCOPED_TRACE(l.suffix);
        fEndPage(l.language, true);
        const KC_FRAME_PIXELS shot = fShot(std::string("art_comic_end_") + l.suffix + ".png");
        ASSERT_TRUE(missing.empty());
        fExpectOnPaper(shot, bare, 1500);
    }
}

}  // namespace
