#include "game/screens/intro.h"

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/video/video.h"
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

MAHJONG_INTRO::MAHJONG_INTRO(const KC_LOCMAN& strings) {
    splash1 = fSplash("spl1.jpg", _subscriptions);
    splash2 = fSplash("spl2.jpg", _subscriptions);
    title = fWindowBackdrop("title_screen.jpg", _subscriptions);
    font = fMakeGameFont(strings, "bold_font_fnt", "bold_font_stroke_png", -3, _subscriptions);
    // The clip is a nicety: without it (or when it cannot be decoded) the still title shows.
    if (gLoader && gLoader->fFindResource(CLIP)) clip = gLoader->fLoadVideo(CLIP);
    if (clip && clip->texture) {
        clip->playing = false;  // it starts once the splashes are over
        clipPicture = std::make_unique<KC_SPRITE>(clip->texture);
        clipPicture->fSetPivot(1);
        clipPicture->fSetSize(static_cast<float>(fWindowWidth()), static_cast<float>(fWindowHeight()));
    } else if (clip) {
        gLoader->fUnscribeVideo(clip);
        clip = nullptr;
    }
}

MAHJONG_INTRO::~MAHJONG_INTRO() {
    clipPicture.reset();
    if (clip && gLoader) {
        clip->fClose();
        gLoader->fUnscribeVideo(clip);
    }
    splash1.reset();
    splash2.reset();
    title.reset();
    font.reset();
    fUnsubscribeAll(_subscriptions);
}

bool MAHJONG_INTRO::fClipPlaying() const { return clip && !skipped && (!clipStarted || clip->playing); }

void MAHJONG_INTRO::fUpdate() {
    if (gFrameDelta > LONGEST_FRAME) gFrameDelta = LONGEST_FRAME;
    clock += gFrameDelta;
    if (!clip || clock <= RUN_TIME) return;
    if (gInput && gInput->lastKey != 0) skipped = true;
    if (skipped) return;
    if (!clipStarted) {
        clip->playing = clipStarted = true;
        // Every video shares one frame countdown, and videos updated slower than their frame rate
        // leave it in debt: started on that debt the clip would show a frame every update and run
        // short. It starts on a fresh countdown instead.
        KC_VIDEO::countdown = 0.0f;
    }
    clip->fUpdate();
}

void MAHJONG_INTRO::fDraw(int percent) {
    if (clock <= 0.0f) return;
    if (clock <= SPLASH_TIME) {
        if (KC_SPRITE* first = splash1 ? splash1.get() : splash2.get()) first->fDraw();
        return;
    }
    if (clock <= RUN_TIME) {
        if (splash2) splash2->fDraw();
        return;
    }
    if (clipPicture && clip->framesShown > 0 && !skipped)
        clipPicture->fDrawAt(0.0f, 0.0f);
    else
        title->fDraw();
    font->fPrint(fWindowWidth() / 2.0f + 95.0f, fWindowHeight() / 2.0f + 95.0f, "%i%%", percent);
}
