/*
 * Loads the packs, three fonts and two string tables for a test, then gives it helpers that build
 * sprites, look up and write text, and read the finished frame back. fDraw goes through fSprite,
 * and both it and the fonts get their pictures from fImage, which catches absent ones. SetUp
 * registers the packs before loading anything from them. The two free functions at the end judge
 * pixels of frames already read.
 */
#include "tests/art/composer_gl.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/globals.h"
#include "engine/core/utf.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "game/play/pack_keys.h"

namespace KOR {

void KC_COMPOSER_GL_TEST::SetUp() {
    KC_FORGED_GL_TEST::SetUp();
    // A fatal failure or skip in the base SetUp returns only from that function, so it has to be
    // tested for here before the packs are touched.
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* pack : {"XML/config", "data/tiles", "data/trophies", "data/fonts", "data/btns", "data/surfaces"})
        ASSERT_EQ(fAddPasswordPack(pack), 1) << pack;
    // The editor registers its folder without a password; the store's folders are found the same way.
    for (const char* folder : {"data/editor/", "data/buttons/", "data/buttons/labels/"})
        ASSERT_EQ(loader.fAddPack(folder, nullptr), 1) << folder;
    regular = fFont("regular_font", -8);
    bold = fFont("bold_font", -3);
    big = fFont("big_font", -3);
    const pugi::xml_document* table = loader.fLoadXml("strings.xml");
    ASSERT_NE(table, nullptr);
    strings[0].fInit(table, 1, ENGLISH);
    strings[1].fInit(table, 1, RUSSIAN);
}

void KC_COMPOSER_GL_TEST::TearDown() {
    // Sprites and fonts were built from loader textures, so they go before the base fixture is
    // torn down.
    sprites.clear();
    regular.reset();
    bold.reset();
    big.reset();
    KC_FORGED_GL_TEST::TearDown();
}

std::unique_ptr<KC_FONT> KC_COMPOSER_GL_TEST::fFont(const char* stem, int tracking) {
    auto font = std::make_unique<KC_FONT>();
    // EXPECT and not ASSERT, because ASSERT needs a function returning void.
    EXPECT_EQ(
        font->fInitFromDocument(loader.fLoadXml(std::string(stem) + ".fnt"), fImage(std::string(stem) + "_0.png"), 600),
        0)
        << stem;
    font->fSetTracking(tracking);
    font->fSetAlignment(0);
    return font;
}

KC_TEXTURE* KC_COMPOSER_GL_TEST::fImage(const std::string& name) {
    KC_TEXTURE* texture = loader.fSubscribeImage(name.c_str());
    if (texture == render->defaultTexture) {
        ADD_FAILURE() << name << " is missing: the default texture stands in";
        missing.push_back(name);
    }
    return texture;
}

KC_SPRITE* KC_COMPOSER_GL_TEST::fSprite(const std::string& name, float x, float y, int anchor, int columns, int rows,
                                        int frame) {
    auto sprite = std::make_unique<KC_SPRITE>(fImage(name));
    if (columns * rows > 1) {
        sprite->fSetSize(float(sprite->width / columns), float(sprite->height / rows));
        sprite->fSetFrame(columns, rows, frame);
    }
    sprite->fSetPivot(anchor);
    sprite->fSetPosition(x, y);
    sprites.push_back(std::move(sprite));
    // The pointer stays valid when the vector grows, because only the owning unique_ptr moves; it
    // dies with the clear in TearDown.
    return sprites.back().get();
}

KC_SPRITE* KC_COMPOSER_GL_TEST::fDraw(const std::string& name, float x, float y, int anchor, int columns, int rows,
                                      int frame) {
    KC_SPRITE* sprite = fSprite(name, x, y, anchor, columns, rows, frame);
    sprite->fDraw();
    return sprite;
}

std::string KC_COMPOSER_GL_TEST::fText(LANGUAGE language, const std::string& key, const std::string& name) const {
    std::string text = strings[language == ENGLISH ? 0 : 1].fLookup(key);
    EXPECT_NE(text, "not found") << key;
    // The search resumes behind the inserted name, so a name that itself contains "%ls" cannot
    // loop forever. An empty name just removes the placeholder.
    for (size_t at = text.find("%ls"); at != std::string::npos; at = text.find("%ls", at + name.size()))
        text.replace(at, 3, name);
    return text;
}

void KC_COMPOSER_GL_TEST::fWrite(KC_FONT& font, float x, float y, const std::string& utf8, uint32_t colour,
                                 int alignment) {
    font.fSetColor(colour);
    font.fSetAlignment(alignment);
    font.fDrawTextW(x, y, fToUtf16(utf8).c_str());
}

KC_FRAME_PIXELS KC_COMPOSER_GL_TEST::fShot(const std::string& png) {
    return fFrame((outputFolder + "/" + png).c_str());
}

// The weights add up to 1, so white gives 255 and pure red 76.5; alpha is ignored.
double fLuma(uint32_t p) { return 0.3 * ((p >> 16) & 0xFF) + 0.59 * ((p >> 8) & 0xFF) + 0.11 * (p & 0xFF); }

// x1 and y1 are exclusive. The rectangle is clamped to a alone, so b must be at least as large.
int fChangedPixels(const KC_FRAME_PIXELS& a, const KC_FRAME_PIXELS& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(y1, a.height); ++y)
        for (int x = std::max(0, x0); x < std::min(x1, a.width); ++x) {
            const uint32_t p = a.fAt(x, y), q = b.fAt(x, y);
            int d = 0;
            for (int shift : {16, 8, 0}) d += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
            // The three channel differences are summed: 20 in each makes 60 and does not count, 21
            // in each makes 63 and does.
            n += d > 60;
        }
    return n;
}

}  // namespace KOR
