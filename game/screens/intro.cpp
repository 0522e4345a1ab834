/*
 * Shows two timed splashes, then the title picture with the loading percentage, all made in the
 * constructor. Each frame needs fUpdate before fDraw, since nothing is drawn while the clock
 * stands at 0. fDraw picks its picture by the clock alone; fDone weighs the loading percentage
 * together with clock, elapsed and skipped.
 */
#include "game/screens/intro.h"

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "engine/gui/locman.h"
#include "engine/core/utf.h"
#include "game/play/consts.h"
#include "game/screens/screen_images.h"
#include "game/screens/title_screen.h"

using namespace KOR;

namespace {

// Where the splash pictures leave room for their words.
constexpr float STUDIO_WORDS_Y = 635.0f, ENGINE_WORDS_Y = 470.0f;
constexpr uint32_t BONE = 0xFFD8C8A2;

// Gives null for a missing picture, which fDraw then passes over. The subscription stays in the
// list either way and goes back with the others.
std::unique_ptr<KC_SPRITE> fSplash(const char* name, std::vector<KC_TEXTURE*>& subscriptions) {
    auto sprite = fWindowBackdrop(name, subscriptions);
    if (fIsMissing(sprite->texture)) return nullptr;
    return sprite;
}

}  // namespace

MAHJONG_INTRO::MAHJONG_INTRO(const KC_LOCMAN& strings, bool brief) : brief(brief) {
    if (!brief) {
        splash1 = fSplash("spl1.jpg", _subscriptions);
        splash2 = fSplash("spl2.jpg", _subscriptions);
        title = fWindowBackdrop("title_screen.jpg", _subscriptions);
    }
    font = fMakeGameFont(strings, "bold_font_fnt", "bold_font_png", -3, _subscriptions);
    splashFont = fMakeGameFont(strings, "regular_font_fnt", "regular_font_png", -8, _subscriptions);
    splashFont->fSetColor(BONE);
    studioWords = fToUtf16(strings.fLookup("splash_studio"));
    engineWords = fToUtf16(strings.fLookup("splash_engine"));
    titleWords = fToUtf16(strings.fLookup("title_subtitle"));
}

// The sprites and fonts must go before the textures they draw with. Left to the members' own
// destruction, they would outlive the subscriptions.
MAHJONG_INTRO::~MAHJONG_INTRO() {
    splash1.reset();
    splash2.reset();
    title.reset();
    font.reset();
    splashFont.reset();
    fUnsubscribeAll(_subscriptions);
}

bool MAHJONG_INTRO::fDone(int percent) const {
    return percent > 99 && (brief || skipped || clock >= RUN_TIME || elapsed >= RUN_TIME);
}

void MAHJONG_INTRO::fUpdate() {
    // Must come before the cut below. Ten frames of 0.5 s bring elapsed to 4.5, the first being
    // left out, but the clock only to 1.3.
    if (updated) elapsed += gFrameDelta;
    updated = true;
    if (gFrameDelta > LONGEST_FRAME) gFrameDelta = LONGEST_FRAME;
    clock += gFrameDelta;
    if (gInput && gInput->lastKey != 0) skipped = true;
}

void MAHJONG_INTRO::fDraw(int percent) {
    if (clock <= 0.0f) return;
    const float x = fWindowWidth() / 2.0f;
    if (!brief && clock <= SPLASH_TIME) {
        if (splash1) {
            splash1->fDraw();
            fDrawLineCentred(*splashFont, x, STUDIO_WORDS_Y, studioWords.c_str());
        } else if (splash2) {
            // Without the first picture the second one stands in and so shows for both seconds.
            splash2->fDraw();
            fDrawLineCentred(*splashFont, x, ENGINE_WORDS_Y, engineWords.c_str());
        }
        return;
    }
    if (!brief && clock <= RUN_TIME) {
        if (splash2) {
            splash2->fDraw();
            fDrawLineCentred(*splashFont, x, ENGINE_WORDS_Y, engineWords.c_str());
        }
        return;
    }
    if (title) {
        title->fDraw();
        fDrawTitleWords(*font, titleWords);
        font->fSetColor(fGetConsts()->goldenColor);
        // Centred under the title's words, where the picture leaves room for it.
        font->fPrint(fWindowWidth() / 2.0f, fWindowHeight() / 2.0f + 95.0f, "%i%%", percent);
    } else {
        font->fPrint(fWindowWidth() / 2.0f, fWindowHeight() / 2.0f, "%i%%", percent);
    }
}
