// A font page as tall as its rows of glyphs draws every glyph as the same page padded with empty rows
// to a power of two (as the pages used to be made): at whole pixels, between pixels, scaled, and in
// the game's colours. Texture coordinates on a page that is not a power of two tall are not exact
// fractions, so the filter may weigh a neighbouring texel in by a trace: no channel may move by
// more than 2 of 255. Forged fonts, real GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/math/transform.h"
#include "engine/platform/image_decode.h"
#include "engine/scene/font.h"
#include "game/play/pack_keys.h"
#include "tests/harness/forged_gl_test.h"

using namespace KOR;

namespace {

class FontPagesGl : public KC_FORGED_GL_TEST {
protected:
    void SetUp() override {
        KC_FORGED_GL_TEST::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(fAddPasswordPack("data/fonts"), 1);
    }

    // Text in the ways the game draws it, on a cleared frame.
    KC_FRAME_PIXELS fDrawSamples(KC_FONT& font) {
        EXPECT_EQ(render->fBeginFrame(), 1);
        const char16_t* text = u"Amberfall 0123456789 Жёлтый чай, «x20»!";
        KC_TRANSFORM node;
        font.fSetNode(&node);
        font.fSetTracking(-3);
        font.fSetColor(0xFFFFD27A);
        font.fDrawTextW(20.0f, 40.0f, text);
        font.fDrawTextW(20.37f, 120.61f, text);
        font.fSetColor(0xB0FFFFFF);
        node.fSetScale(1.37f, 1.37f);
        font.fDrawTextW(20.0f, 200.0f, text);
        node.fSetScale(0.8f, 0.8f);
        font.fDrawTextW(20.0f, 330.0f, u"abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        font.fSetNode(nullptr);
        KC_FRAME_PIXELS frame = fRead();
        render->fEndFrame();
        return frame;
    }
};

TEST_F(FontPagesGl, APageCutToItsGlyphsDrawsItsGlyphsAsAPaddedOneDoes) {
    for (const std::string stem : {"regular_font", "bold_font", "TrebuchetMSREGULAR"}) {
        SCOPED_TRACE(stem);
        const std::string pageName = stem + "_0.png";
        ASSERT_EQ(loader.fLoadByteBuffer(pageName), 1);
        const KC_RESOURCE* bytes = loader.fFindResource(pageName);
        ASSERT_NE(bytes, nullptr);
        KC_VEC2I size;
        std::vector<uint32_t> pixels;
        ASSERT_TRUE(fDecodeImageMemory(bytes->content, static_cast<size_t>(bytes->size), size, pixels));
        int padded = 64;
        while (padded < size.y) padded *= 2;
        ASSERT_LT(size.y, padded) << "the forged page is cut to its glyphs";

        const auto pixel = [&](int x, int y) { return y < size.y ? pixels[static_cast<size_t>(y) * size.x + x] : 0u; };
        KC_TEXTURE* cut = fPaint(size.x, size.y, pixel);
        KC_TEXTURE* tall = fPaint(size.x, padded, pixel);
        KC_FONT cutFont, tallFont;
        ASSERT_EQ(cutFont.fInitFromDocument(loader.fLoadXml(stem + ".fnt"), cut, 600), 0);
        ASSERT_EQ(tallFont.fInitFromDocument(loader.fLoadXml(stem + ".fnt"), tall, 600), 0);

        const KC_FRAME_PIXELS fromCut = fDrawSamples(cutFont);
        const KC_FRAME_PIXELS fromTall = fDrawSamples(tallFont);
        EXPECT_TRUE(fWritePng(fromCut, outputFolder + "/font_page_" + stem + ".png"));
        ASSERT_EQ(fromCut.pixels.size(), fromTall.pixels.size());
        int drawn = 0, furthest = 0;
        for (size_t i = 0; i < fromCut.pixels.size(); ++i) {
            drawn += (fromTall.pixels[i] & 0xFFFFFF) != 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const int a = static_cast<int>((fromCut.pixels[i] >> shift) & 0xFF);
                const int b = static_cast<int>((fromTall.pixels[i] >> shift) & 0xFF);
                furthest = std::max(furthest, std::abs(a - b));
            }
        }
        EXPECT_GT(drawn, 10000) << "the samples show text";
        EXPECT_LE(furthest, 2) << "a channel of the text moved further than a rounding of the filter";
    }
}

}  // namespace
