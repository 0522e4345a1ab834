// Bitmap fonts: loading BMFont descriptions (document and file forms), glyph placement with the
// head glyph's pivot, alignment offsets, measuring, printf forms, and damaged descriptions.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "tests/harness/readback.h"
#include "tests/harness/temp_folder.h"
#include "tests/scene/recorded_render.h"

namespace KOR {
namespace {

// A 128 x 64 page: A, B (twice: the later one wins), the Cyrillic Be, and C last (the head glyph,
// 6 x 10, so every glyph box is placed by the point (3, 5) of the box).
const char* DESCRIPTION = R"(<?xml version="1.0"?>
<font>
  <info face="Test" size="16"/>
  <common lineHeight="20" base="16" scaleW="128" scaleH="64" pages="1"/>
  <pages><page id="0" file="page.png"/></pages>
  <chars count="5">
    <char id="65" x="0" y="0" width="10" height="12" xoffset="1" yoffset="2" xadvance="11"/>
    <char id="66" x="10" y="0" width="8" height="12" xoffset="0" yoffset="3"/>
    <char id="66" x="20" y="0" width="9" height="12" xoffset="0" yoffset="4"/>
    <char id="1041" x="40" y="16" width="12" height="14" xoffset="0" yoffset="0"/>
    <char id="67" x="30" y="0" width="6" height="10" xoffset="0" yoffset="1"/>
  </chars>
</font>)";

// Fixture whose tests start from one font, built from DESCRIPTION over a 128 x 64 texture. A test
// draws text and then takes the recorded quads. Each read covers what was drawn since the previous
// one, so a skipped read would add its quads to the next check.
class Font : public KC_RECORDED_RENDER {
protected:
    void SetUp() override {
        KC_RECORDED_RENDER::SetUp();
        ASSERT_TRUE(document.load_string(DESCRIPTION));
        KC_LOG_CAPTURE cap;
        // The last argument is a capacity in characters, and the buffer takes four bytes for each:
        // 16 gives the bufferSize of 64 checked below. The log capture has to exist before this
        // call to catch its message.
        ASSERT_EQ(font.fInitFromDocument(&document, fTexture(128, 64), 16), 0);
        ASSERT_TRUE(cap.fHasLine("font load OK"));
    }
    // Top-left corner of each glyph quad drawn since the last call.
    std::vector<std::pair<float, float>> fCorners() {
        // Corner 0 of a quad is its top left and corner 2 its bottom right, so one pair per quad
        // is enough to check placement.
        std::vector<std::pair<float, float>> corners;
        for (const auto& quad : fQuads()) corners.emplace_back(quad[0].x, quad[0].y);
        return corners;
    }
    using CORNERS = std::vector<std::pair<float, float>>;

    pugi::xml_document document;
    KC_FONT font;
};

TEST_F(Font, ReadsTheDescription) {
    // Both entries for code 66 are counted, although a lookup finds just the later one.
    EXPECT_EQ(font.glyphCount, 5);
    EXPECT_EQ(font.lineHeight, 20);
    EXPECT_EQ(font.tracking, 0);
    EXPECT_EQ(font.alignment, 1);
    EXPECT_EQ(font.pageWidth, 128);
    EXPECT_EQ(font.bufferSize, 64);
    EXPECT_EQ(font.pageSprite->node->pivot.x, 3.0f);
    EXPECT_EQ(font.pageSprite->node->pivot.y, 5.0f);
    const KC_GLYPH* b = font.fFindGlyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 9) << "a repeated code: the later char wins";
    const KC_GLYPH* a = font.fFindGlyph('A');
    // The right edge is (x + width) / page width, here (0 + 10) / 128.
    EXPECT_EQ(a->uRight, 10.0f / 128);
    EXPECT_EQ(a->vBottom, 12.0f / 64);
    EXPECT_EQ(font.fFindGlyph('Z'), nullptr);

    pugi::xml_document wrong;
    std::string text = DESCRIPTION;
    // The replacement has the same nine characters but announces six chars where five exist. The
    // mismatch is logged and the five glyphs still load.
    text.replace(text.find("count=\"5\""), 9, "count=\"6\"");
    ASSERT_TRUE(wrong.load_string(text.c_str()));
    KC_FONT other;
    KC_LOG_CAPTURE cap;
    other.fInitFromDocument(&wrong, fTexture(128, 64), 16);
    EXPECT_TRUE(cap.fHasLine(" Count chars 5 not concide with chars count"));
    EXPECT_EQ(other.glyphCount, 5);
}

TEST_F(Font, LinesStartAtPenZeroOneLineHeightApart) {
    font.fDrawText(10, 20, "A\nB");
    const auto quads = fQuads();
    ASSERT_EQ(quads.size(), 2u);
    // A: position (10, 20 + yoffset 2) minus the pivot (3, 5); 10 x 12.
    EXPECT_EQ(quads[0][0].x, 7.0f);
    EXPECT_EQ(quads[0][0].y, 17.0f);
    EXPECT_EQ(quads[0][2].x, 17.0f);
    EXPECT_EQ(quads[0][2].y, 29.0f);
    // B: one line height lower, pen back at 0, yoffset 4; 9 x 12 from (20, 0) on the page.
    EXPECT_EQ(quads[1][0].x, 7.0f);
    EXPECT_EQ(quads[1][0].y, 39.0f);
    EXPECT_EQ(quads[1][2].x, 16.0f);
    EXPECT_EQ(quads[1][0].u, 20.0f / 128);
    EXPECT_EQ(quads[1][2].u, 29.0f / 128);
    // Both quads have been read back by now, yet the backend has recorded no draw call for them.
    EXPECT_EQ(fBackend().draws.size(), 0u);
}

TEST_F(Font, NarrowTextIsAsciiOnly) {
    font.fSetTracking(2);
    // The literal is split because a hex escape takes every hex digit that follows: written
    // together, \xE9C would be read as one oversized character. Worked positions: A is at 10 - 3 =
    // 7 and 0 + 2 - 5 = -3, C at 10 + 13 - 3 = 20 and 0 + 1 - 5 = -4.
    font.fDrawText(10, 0,
                   "A\xE9"
                   "C");
    // A advances 10 + 2, the unknown byte 2 - 1, so C starts at pen 13.
    EXPECT_EQ(fCorners(), (CORNERS{{7, -3}, {20, -4}}));
    // A missing glyph returns -1 and a found one its width without the tracking. Adding the
    // tracking of 2 to that -1 gives the single unit by which the unknown byte moved the pen
    // above.
    EXPECT_EQ(font.fDrawGlyph(0xE9, 0, 0), -1);
    EXPECT_EQ(font.fDrawGlyph('C', 0, 0), 6);
}

TEST_F(Font, AlignmentOffsets) {
    font.fSetTracking(2);
    // Single line "AB" at (100, 100): narrow width 2 x (2 + 6) = 16, exact width 12 + 11 = 23.
    struct CASE {
        int alignment;
        float narrowX, narrowY, wideX, wideY;  // offsets of the text block
    };
    // The narrow form centres by 16 / 2 = 8, the wide one by 23 / 2 = 11 in whole numbers.
    // Alignments 5 and 6 centre the wide form alone, 7 just raises the text, and 8 moves wide text
    // left by its full 23 while narrow text is still centred. The raise of 5 is a quarter of the
    // line height of 20, for a single wide line too.
    const CASE cases[] = {
        {0, -8, -5, -11, -5}, {1, 0, 0, 0, 0},      {5, 0, 0, -11, 0}, {6, 0, 0, -11, 0},
        {7, 0, -5, 0, -5},    {8, -8, -5, -23, -5}, {4, 0, 0, 0, 0},
    };
    for (const CASE& c : cases) {
        font.fSetAlignment(c.alignment);
        font.fDrawText(100, 100, "AB");
        font.fDrawTextW(100, 100, u"AB");
        // The narrow text was drawn first, so corners 0 and 1 are its A and B, and 2 and 3 belong
        // to the wide text.
        const auto corners = fCorners();
        ASSERT_EQ(corners.size(), 4u);
        // A's box: pen + offset - pivot 3, y + offset + yoffset 2 - pivot 5.
        EXPECT_EQ(corners[0], std::make_pair(97 + c.narrowX, 97 + c.narrowY)) << c.alignment;
        EXPECT_EQ(corners[2], std::make_pair(97 + c.wideX, 97 + c.wideY)) << c.alignment;
    }

    // Two lines, alignment 0: narrow raises by a quarter of the block, wide by a half; each wide
    // line is centred on its own width.
    font.fSetAlignment(0);
    font.fDrawText(100, 100, "AB\nC");
    font.fDrawTextW(100, 100, u"AB\nC");
    const auto corners = fCorners();
    ASSERT_EQ(corners.size(), 6u);
    // The block is 2 x 20 = 40 high, so narrow text rises by 10 and wide text by 20. Corners 0 to
    // 2 are the narrow A, B and C, and 3 to 5 the wide ones.
    EXPECT_EQ(corners[0], std::make_pair(97.0f - 8, 97.0f - 10));
    EXPECT_EQ(corners[2], std::make_pair(97.0f - 4, 96.0f - 10 + 20)) << "narrow: C's line counts one character";
    EXPECT_EQ(corners[3], std::make_pair(97.0f - 11, 97.0f - 20));
    EXPECT_EQ(corners[5], std::make_pair(97.0f - 4, 96.0f - 20 + 20)) << "wide: C is 6 + 2 wide";
}

TEST_F(Font, Measuring) {
    font.fSetTracking(2);
    EXPECT_EQ(font.fLineWidth("AB"), 16) << "head glyph width for every character";
    EXPECT_EQ(font.fLineWidth(""), 0);
    // Measuring stops at the first line break, so a leading break gives 0 and the CCC below adds
    // nothing.
    EXPECT_EQ(font.fLineWidth("\nAB"), 0);
    EXPECT_EQ(font.fLineWidthW(u"AB\nCCC"), 16);
    // A and B count their own widths plus the tracking: (10 + 2) + (9 + 2) = 23.
    EXPECT_EQ(font.fLineWidthExactW(u"AB\nC"), 23);
    EXPECT_EQ(font.fLineWidthExactW(u"A?"), 14) << "an unknown character counts the tracking";
    EXPECT_EQ(font.fLineWidthExactW(u"\u0411"), 14);
    // The count is the number of breaks plus one, so a trailing break opens another line and empty
    // text is still one line.
    EXPECT_EQ(font.fLineCountW(u"a\nb\n"), 3);
    EXPECT_EQ(font.fLineCountW(u""), 1);
    // Negative tracking is accepted and narrows each character: 2 x (6 - 3) = 6.
    font.fSetTracking(-3);
    EXPECT_EQ(font.fLineWidth("AB"), 6);
}

TEST_F(Font, PrintfForms) {
    font.fPrint(0, 0, "%c%c%d", 'A', 'B', 5);
    EXPECT_EQ(fQuads().size(), 2u) << "the digit is not in the font";
    font.fPrintW(0, 0, L"%ls", L"\u0411A");
    const auto quads = fQuads();
    ASSERT_EQ(quads.size(), 2u);
    // The Cyrillic letter starts at x = 40 on the page, which shows that the wide argument reached
    // the glyph lookup as one character.
    EXPECT_EQ(quads[0][0].u, 40.0f / 128);

    KC_FONT small;
    small.fInitFromDocument(&document, fTexture(128, 64), 2);  // 8 bytes, 4 of them for the text
    small.fPrint(0, 0, "%s", "AAAAAAAA");
    // Four bytes hold three letters and the terminator, so three of the eight letters are drawn.
    EXPECT_EQ(fQuads().size(), 3u) << "cut to the buffer";
    small.fPrintW(0, 0, L"%ls", L"AAAAAAAAAAAA");
    EXPECT_LE(fQuads().size(), 8u);
}

TEST_F(Font, ColourAndNode) {
    font.fSetColor(0x80FF8000);
    KC_TRANSFORM label;
    label.fSetPosition(0, 0);
    KC_TRANSFORM parent;
    parent.fSetPosition(50, 60);
    label.parent = &parent;
    // The new node takes the place of the one whose pivot was (3, 5). C therefore lands at 50 + 0
    // and 60 + 0 + yoffset 1, with no pivot taken off.
    font.fSetNode(&label);
    font.fDrawText(0, 0, "C");
    const auto quads = fQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0][0].color, 0x80FF8000u);
    EXPECT_EQ(quads[0][0].x, 50.0f) << "follows the widget's parent; the new node's pivot is its own";
    EXPECT_EQ(quads[0][0].y, 61.0f);
}

// The file form reads the description and its page picture relative to the current folder.
class FontFile : public KC_RECORDED_RENDER {
protected:
    void SetUp() override {
        KC_RECORDED_RENDER::SetUp();
        saved = std::filesystem::current_path();
        std::filesystem::current_path(temp.path);
        // The picture is 32 x 16 while the description claims 128 x 64, so the tests can tell
        // which of the two sets the page size.
        KC_FRAME_PIXELS page;
        page.width = 32;
        page.height = 16;
        page.pixels.assign(32 * 16, 0xFFFFFFFF);
        ASSERT_TRUE(fWritePng(page, "page.png"));
    }
    void TearDown() override {
        // Going back first means the process is no longer inside the temporary folder when the
        // temp member is destroyed, and later tests start from the usual folder.
        std::filesystem::current_path(saved);
        KC_RECORDED_RENDER::TearDown();
    }
    // The unnamed stream closes at the end of the statement, so the file is complete before a font
    // opens it.
    static void fWrite(const char* name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

    KC_TEMP_FOLDER temp;
    std::filesystem::path saved;
};

TEST_F(FontFile, LoadsDescriptionAndPage) {
    std::string text = DESCRIPTION;
    text.replace(text.find("size=\"16\""), 9, "size=\"10\"");
    fWrite("font.fnt", text);
    KC_FONT font;
    KC_LOG_CAPTURE cap;
    EXPECT_EQ(font.fInitFromFile("font.fnt", 8), 0);
    EXPECT_TRUE(cap.fHasLine("font.fnt  font ok ")) << cap.text;
    // The file form ignores the lineHeight of 20 in the description and uses 150 plus the size:
    // 150 + 10 = 160.
    EXPECT_EQ(font.lineHeight, 160);
    EXPECT_EQ(font.tracking, 40);
    EXPECT_EQ(font.pageWidth, 32);
    EXPECT_NE(font.pageSprite->texture, render->defaultTexture);
    EXPECT_EQ(font.glyphCount, 5);
    // Texture coordinates divide by the loaded picture's width of 32, not by the scaleW of 128.
    EXPECT_EQ(font.fFindGlyph('A')->uRight, 10.0f / 32);
    // The file form leaves the pivot at zero, unlike the document form, so A is drawn at (5, 5 +
    // yoffset 2).
    EXPECT_EQ(font.pageSprite->node->pivot.x, 0.0f);
    font.fDrawText(5, 5, "A");
    const auto quads = fQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0][0].x, 5.0f);
    EXPECT_EQ(quads[0][0].y, 7.0f);
}

TEST_F(FontFile, BadFilesStillGiveAFont) {
    struct CASE {
        const char* name;
        std::string contents;  // empty: the file is not written
        std::vector<std::string> lines;
        int lineHeight;
        int glyphs;
        bool defaultPage;
    };
    std::string outside = DESCRIPTION;
    outside.replace(outside.find("page.png"), 8, "../page.png");
    std::string corrupt = DESCRIPTION;
    corrupt.replace(corrupt.find("size=\"16\""), 9, "size=\"-150\"");
    // Line heights follow 150 + size: 166 for size 16, 0 for size -150, and 150 when the file is
    // missing or does not parse, so the size 3 in the broken file has no effect. A page outside
    // the folder costs just the picture: the five glyphs still load over the default texture.
    const CASE cases[] = {
        {"missing.fnt", "", {"Cant open file missing.fntFont not loaded ", "missing.fnt  font ok "}, 150, 0, true},
        {"broken.fnt", "<font><info size=\"3\"><chars>", {"Cant open file broken.fntFont not loaded "}, 150, 0, true},
        {"outside.fnt", outside, {"outside.fnt names a page outside the current folder: ../page.png"}, 166, 5, true},
        {"corrupt.fnt", corrupt, {"corrupt.fnt is corrupt? lineHeight = 0"}, 0, 5, false},
    };
    for (const CASE& c : cases) {
        if (!c.contents.empty()) fWrite(c.name, c.contents);
        KC_FONT font;
        KC_LOG_CAPTURE cap;
        font.fInitFromFile(c.name, 8);
        for (const std::string& line : c.lines) EXPECT_TRUE(cap.fHasLine(line)) << c.name << cap.text;
        EXPECT_EQ(font.lineHeight, c.lineHeight) << c.name;
        EXPECT_EQ(font.glyphCount, c.glyphs) << c.name;
        EXPECT_EQ(font.pageSprite->texture == render->defaultTexture, c.defaultPage) << c.name;
        // These draws have no expectation of their own; they must simply get through with no
        // glyphs, or with a line height of 0.
        font.fDrawText(0, 0, "AB");
        font.fDrawTextW(0, 0, u"AB");
    }
}

TEST_F(Font, MissingAttributesAndDamagedDescriptions) {
    pugi::xml_document sparse;
    ASSERT_TRUE(sparse.load_string("<font><chars><char id=\"65\"/><char width=\"4\"/></chars></font>"));
    KC_FONT thin;
    KC_LOG_CAPTURE cap;
    thin.fInitFromDocument(&sparse, fTexture(16, 16), 4);
    EXPECT_TRUE(cap.fHasLine(" Count chars 2 not concide with chars count"));
    EXPECT_EQ(thin.lineHeight, 0);
    // An absent width reads as 0, so a glyph that exists returns 0, where a missing one returns
    // -1.
    EXPECT_EQ(thin.fDrawGlyph('A', 0, 0), 0);
    EXPECT_EQ(thin.fDrawGlyph(0, 0, 0), 4) << "a char without id reads as code 0";
    // The same font is initialised a second time, now with no document, no texture and no
    // capacity, and must still accept a draw call.
    thin.fInitFromDocument(nullptr, nullptr, 0);
    thin.fDrawText(0, 0, "A");
    fQuads();

    // Sizes far beyond any page are held to the largest page, so that measuring and centring a line
    // cannot overflow (a fuzzer found 14 glyphs of width 829341695 wrapping the centring offset).
    pugi::xml_document huge;
    ASSERT_TRUE(
        huge.load_string("<font><common lineHeight=\"2000000000\"/><chars>"
                         "<char id=\"65\" x=\"-2000000000\" width=\"829341695\" height=\"9\"/></chars></font>"));
    KC_FONT wide;
    wide.fInitFromDocument(&huge, fTexture(16, 16), 16);
    EXPECT_EQ(wide.lineHeight, 4096);
    // Held to 4096, the line measures 57344. Unheld, 14 x 829341695 is about 11.6 billion, far
    // beyond a 32-bit int.
    EXPECT_EQ(wide.fLineWidth("AAAAAAAAAAAAAA"), 14 * 4096);
    wide.fSetAlignment(0);
    wide.fDrawText(0, 0, "AAAAAAAAAAAAAA\nA");
    fQuads();

    // Random damage to the description, bounded in count: every variant loads, draws and measures.
    std::mt19937 random(4517);
    const std::string original = DESCRIPTION;
    // Each round damages a fresh copy, so edits do not pile up, and the fixed seed repeats the
    // same texts on every run.
    for (int round = 0; round < 300; ++round) {
        std::string text = original;
        const int edits = 1 + static_cast<int>(random() % 5);
        for (int i = 0; i < edits; ++i) {
            // Five edits remove at most 40 characters, so the text cannot become empty and the
            // remainder is never taken by zero.
            const size_t at = random() % text.size();
            switch (random() % 3) {
            // The random byte can be 0, which ends the text early for load_string, since it is
            // handed a C string.
            case 0: text[at] = static_cast<char>(random()); break;
            case 1: text.erase(at, 1 + random() % 8); break;
            default: text.insert(at, 1, "<\"=>/ 9-"[random() % 8]); break;
            }
        }
        pugi::xml_document damaged;
        // The parse result is ignored on purpose: pugixml keeps what it read before an error, and
        // the font must cope with such a partial tree.
        damaged.load_string(text.c_str());
        KC_FONT variant;
        variant.fInitFromDocument(&damaged, fTexture(128, 64), 8);
        // The range 0 to 9 also takes in 2, 3 and 9, which the table of offsets does not cover.
        variant.fSetAlignment(static_cast<int>(random() % 10));
        variant.fDrawText(50, 50, "AB\nC\xE9");
        variant.fDrawTextW(50, 50, u"A\u0411\nBC");
        EXPECT_GE(variant.glyphCount, 0);
        EXPECT_LE(variant.glyphCount, 6) << text;
        EXPECT_GE(variant.fLineCountW(u"A\nB"), 2);
        fQuads();
    }
}

}  // namespace
}  // namespace KOR
