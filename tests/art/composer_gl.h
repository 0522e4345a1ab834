#pragma once
// A fixture that composes the game's screens from the forged pictures, fonts and strings through
// the real GL backend, at the places the screens use: every pack the game, the editor and the store
// register, the regular, bold and big fonts, the string table in English and Russian. Pictures are
// drawn as they are asked for; the PNGs go to the folder the test started in.
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/locman.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "tests/harness/forged_gl_test.h"

namespace KOR {

class KC_COMPOSER_GL_TEST : public KC_FORGED_GL_TEST {
public:
    static constexpr int W = 1024, H = 768;
    static constexpr uint32_t GOLDEN = 0xFFFFDF8C, MONEY = 0xFFF6CF5A, WHITE = 0xFFFFFFFF;
    enum LANGUAGE { ENGLISH = 2, RUSSIAN = 3 };  // the string table's columns

protected:
    void SetUp() override;
    void TearDown() override;

    // A picture; a missing one fails the test (the default texture would stand in) and is noted
    // in missing.
    KC_TEXTURE* fImage(const std::string& name);
    // A sprite of one frame of a columns x rows sheet with its pivot by anchor code at (x, y),
    // kept until the test ends; not drawn.
    KC_SPRITE* fSprite(const std::string& name, float x, float y, int anchor = 0, int columns = 1, int rows = 1,
                       int frame = 0);
    // Builds and draws such a sprite.
    KC_SPRITE* fDraw(const std::string& name, float x, float y, int anchor = 0, int columns = 1, int rows = 1,
                     int frame = 0);
    // The text of key in a language, with "%ls" replaced by the player's name.
    std::string fText(LANGUAGE language, const std::string& key, const std::string& name = "") const;
    // Draws UTF-8 text with a font in a colour and alignment.
    void fWrite(KC_FONT& font, float x, float y, const std::string& utf8, uint32_t colour, int alignment);
    // The frame as it stands, written to the start folder as png; the frame ends.
    KC_FRAME_PIXELS fShot(const std::string& png);

    std::unique_ptr<KC_FONT> regular, bold, big;
    KC_LOCMAN strings[2];  // English, Russian
    std::vector<std::unique_ptr<KC_SPRITE>> sprites;
    std::vector<std::string> missing;

private:
    std::unique_ptr<KC_FONT> fFont(const char* stem, int tracking);
};

// Luma of a pixel 0xAARRGGBB.
double fLuma(uint32_t pixel);
// Count of pixels of a rectangle that differ clearly between two frames.
int fChangedPixels(const KC_FRAME_PIXELS& a, const KC_FRAME_PIXELS& b, int x0, int y0, int x1, int y1);

}  // namespace KOR
