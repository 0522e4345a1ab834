#include "game/screens/intro.h"

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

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
    font = fMakeGameFont(strings, "bold_font_fnt", "bold_font_stroke_png", -3, _subscriptions);
}

MAHJONG_INTRO::~MAHJONG_INTRO() {
    splash1.reset();
    splash2.reset();
    title.reset();
    font.reset();
    fUnsubscribeAll(_subscriptions);
}

bool MAHJONG_INTRO::fDone(int percent) const {
    return percent > 99 && (brief || skipped || clock >= RUN_TIME || elapsed >= RUN_TIME);
}

void MAHJONG_INTRO::fUpdate() {
    if (updated) elapsed += gFrameDelta;
    updated = true;
    if (gFrameDelta > LONGEST_FRAME) gFrameDelta = LONGEST_FRAME;
    clock += gFrameDelta;
    if (gInput && gInput->lastKey != 0) skipped = true;
}

void MAHJONG_INTRO::fDraw(int percent) {
    if (clock <= 0.0f) return;
    if (!brief && clock <= SPLASH_TIME) {
        if (KC_SPRITE* first = splash1 ? splash1.get() : splash2.get()) first->fDraw();
        return;
    }
    if (!brief && clock <= RUN_TIME) {
        if (splash2) splash2->fDraw();
        return;
    }
    if (title) {
        title->fDraw();
        // Centred under the title's name, where the picture leaves room for it.
        font->fPrint(fWindowWidth() / 2.0f, fWindowHeight() / 2.0f + 95.0f, "%i%%", percent);
    } else {
        font->fPrint(fWindowWidth() / 2.0f, fWindowHeight() / 2.0f, "%i%%", percent);
    }
}
