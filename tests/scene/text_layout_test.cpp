// The draw probe and the harness's text-layout check on the recording device: the glyph boxes the
// probe reports are the quads the device is given, a scaled font's text is placed where it lands,
// and the check's rules (the box a text belongs to, what leaves it, what is not on the screen).
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/scene/draw_probe.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "tests/harness/text_layout.h"
#include "tests/scene/recorded_render.h"

namespace KOR {
namespace {

// Three glyphs 10 x 20 on a 20-pixel line; "C" last (the head: its box's middle is the glyphs' point).
const char* DESCRIPTION = R"(<font><common lineHeight="20"/><pages><page id="0" file="p.png"/></pages>
  <chars count="3">
    <char id="65" x="0" y="0" width="10" height="20"/><char id="66" x="10" y="0" width="10" height="20"/>
    <char id="67" x="20" y="0" width="10" height="20"/>
  </chars></font>)";

class TextLayout : public KC_RECORDED_RENDER {
protected:
    void SetUp() override {
        KC_RECORDED_RENDER::SetUp();
        ASSERT_TRUE(document.load_string(DESCRIPTION));
        KC_LOG_CAPTURE quiet;
        ASSERT_EQ(font.fInitFromDocument(&document, &page, 16), 0);
        font.fSetAlignment(1);
        page.size = {64, 64};
        picture.size = {100, 50};
    }
    void TearDown() override {
        layout.fStop();
        KC_RECORDED_RENDER::TearDown();
    }
    // A 100 x 50 plate with its top left at (x, y).
    void fPlate(float x, float y, uint32_t colour = 0xFFFFFFFF) {
        KC_SPRITE plate(&picture);
        plate.fSetPivot(1);
        plate.fSetColor(colour);
        plate.fDrawAt(x, y);
    }
    std::vector<std::string> fProblems() {
        layout.fPictureBoxes("plate", &picture);
        return layout.fProblems();
    }

    pugi::xml_document document;
    KC_TEXTURE page, picture;
    KC_FONT font;
    KC_TEXT_LAYOUT layout;
};

TEST_F(TextLayout, GlyphBoxesAreTheQuadsTheDeviceIsGiven) {
    layout.fStart(400, 300);
    font.fDrawTextW(100, 100, u"ABC");
    layout.fStop();
    const auto quads = fQuads();
    ASSERT_EQ(layout.fTexts().size(), 1u);
    const KC_TEXT_LAYOUT::TEXT& text = layout.fTexts().front();
    EXPECT_EQ(text.text, u"ABC");
    EXPECT_FLOAT_EQ(text.x, 100);
    ASSERT_EQ(text.glyphs.size(), quads.size());
    for (size_t i = 0; i < quads.size(); ++i) {
        EXPECT_FLOAT_EQ(text.glyphs[i].x0, quads[i][0].x) << i;
        EXPECT_FLOAT_EQ(text.glyphs[i].y0, quads[i][0].y) << i;
        EXPECT_FLOAT_EQ(text.glyphs[i].x1, quads[i][2].x) << i;
    }
    EXPECT_FLOAT_EQ(text.box.x0, 95) << "the head glyph's middle is the point";
    EXPECT_FLOAT_EQ(text.box.x1, 125);
    EXPECT_TRUE(layout.fQuads().empty()) << "glyphs are no pictures";
}

TEST_F(TextLayout, AScaledFontsTextIsPlacedWhereItLands) {
    KC_TRANSFORM scale, node;
    scale.fSetScale(0.5f, 0.5f);
    node.parent = &scale;
    font.fSetNode(&node);
    layout.fStart(400, 300);
    font.fDrawTextW(200, 100, u"AB");  // in the half-size frame: (100, 50) on the screen
    font.fDrawGlyph('C', 300, 100);    // one glyph on its own is a text of one
    layout.fStop();
    ASSERT_EQ(layout.fTexts().size(), 2u);
    EXPECT_FLOAT_EQ(layout.fTexts()[0].x, 100);
    EXPECT_FLOAT_EQ(layout.fTexts()[0].y, 50);
    EXPECT_FLOAT_EQ(layout.fTexts()[0].box.x0, 100) << "the glyph's left at its point, the node has no pivot";
    EXPECT_FLOAT_EQ(layout.fTexts()[0].box.x1, 110);
    EXPECT_EQ(layout.fTexts()[1].text, u"C");
    EXPECT_FLOAT_EQ(layout.fTexts()[1].x, 150);
}

// The block forms the screens lay words out with: a block's top left where it is asked for, at a
// scale, its measured width ending at its last glyph's edge.
TEST_F(TextLayout, ABlockStandsFromItsTopLeftAndMeasuresToItsLastGlyph) {
    font.fSetTracking(-2);
    font.fSetAlignment(0);
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        layout.fStart(400, 300);
        font.fDrawBlockW(50, 60, u"AB\nCAB", scale);
        layout.fStop();
        ASSERT_EQ(layout.fTexts().size(), 1u);
        const KC_DRAW_BOX box = layout.fTexts().front().box;
        EXPECT_FLOAT_EQ(box.x0, 50);
        EXPECT_FLOAT_EQ(box.y0, 60);
        EXPECT_FLOAT_EQ(box.x1 - box.x0, font.fBlockWidthW(u"AB\nCAB", scale));
        EXPECT_FLOAT_EQ(box.y1 - box.y0, font.fBlockHeightW(u"AB\nCAB", scale));
        EXPECT_EQ(font.alignment, 0) << "the font's alignment is kept";
        fQuads();
    }
    EXPECT_FLOAT_EQ(font.fBlockWidthW(u"ABC"), 26) << "three glyphs of 10, two trackings of -2";
}

TEST_F(TextLayout, ATextIsMeasuredAgainstThePictureItIsDrawnOn) {
    const struct {
        const char* name;
        float plateX, plateY;  // a plate drawn first (x < 0: none)
        float textX, textY;
        const char16_t* text;
        uint32_t coverAlpha;  // a cover of the whole window drawn after the text (0: none)
        const char* problem;  // a part of a problem expected, or null for none at all
    } cases[] = {
        {"inside its plate", 100, 100, 120, 120, u"AB", 0, nullptr},
        {"past its plate's right edge", 100, 100, 180, 120, u"ABC", 0, "leaves its box plate"},
        {"on no picture", -1, 0, 120, 120, u"AB", 0, "lies in no box"},
        {"cut by the window's edge", -1, 0, 395, 120, u"AB", 0, "cut off by the window"},
        {"wholly outside the window", -1, 0, 500, 120, u"AB", 0, nullptr},
        {"under the black mask", -1, 0, 120, 120, u"AB", 255, nullptr},
        {"under a veil that lets it show", -1, 0, 120, 120, u"AB", 128, "lies in no box"},
        {"with a letter its font lacks", 100, 100, 120, 120, u"A\u00C9B", 0, "shows nothing for U+00C9"},
        {"over two lines", 100, 100, 120, 110, u"A\nB", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layout.fStart(400, 300);
        if (c.plateX >= 0) fPlate(c.plateX, c.plateY);
        font.fDrawTextW(c.textX, c.textY, c.text);
        if (c.coverAlpha) {
            KC_SPRITE cover(&picture);
            cover.fSetPivot(1);
            cover.fSetSize(400, 300);
            cover.fSetColor(c.coverAlpha << 24 | 0x000000);
            cover.fDrawAt(0, 0);
        }
        layout.fStop();
        const std::vector<std::string> problems = fProblems();
        if (!c.problem) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            bool found = false;
            for (const std::string& p : problems) found = found || p.find(c.problem) != std::string::npos;
            EXPECT_TRUE(found) << (problems.empty() ? "no problem" : problems.front());
        }
        fQuads();
    }
}

TEST_F(TextLayout, TheLastPictureUnderATextIsItsBoxWhateverItsSize) {
    // A small field, then a larger tooltip over it with words reaching past the field: measured
    // against the tooltip, they fit; a text drawn before the tooltip belongs to the field.
    layout.fStart(400, 300);
    font.fDrawTextW(105, 110, u"A");
    {
        KC_SPRITE field(&picture);
        field.fSetPivot(1);
        field.fSetSize(40, 30);
        field.fDrawAt(100, 100);
    }
    font.fDrawTextW(105, 115, u"B");
    fPlate(100, 100);
    font.fDrawTextW(110, 120, u"ABCABC");
    layout.fStop();
    layout.fPictureBoxes("picture", &picture);
    EXPECT_EQ(layout.fProblems().size(), 1u) << "only the text on no picture yet";
    EXPECT_NE(layout.fProblems().front().find("\"A\""), std::string::npos);
    EXPECT_FALSE(layout.fHidden(layout.fTexts().front()));
}

}  // namespace
}  // namespace KOR
