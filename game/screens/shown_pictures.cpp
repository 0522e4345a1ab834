/*
 * Moves textures between a holder's lists and a note kept beside each, so that the loader's
 * subscriptions are dropped while the holder is hidden and taken again when it is shown. The lists
 * are registered by pointer, so they must stay in place for as long as this object works on them.
 */
#include "game/screens/shown_pictures.h"

#include "engine/core/globals.h"
#include "engine/resources/resource_loader.h"
#include "game/screens/screen_images.h"

using namespace KOR;

void MAHJONG_SHOWN_PICTURES::fPutAway() {
    if (_away || !gLoader) return;
    _away = true;
    for (auto& [pictures, away] : _lists) {
        // A missing picture (the default texture) was never counted: it stays where it is.
        std::vector<KC_TEXTURE*> kept;
        for (KC_TEXTURE* texture : *pictures) {
            if (fIsMissing(texture)) {
                kept.push_back(texture);
                continue;
            }
            gLoader->fUnscribeImage(texture);
            away.push_back(texture);
        }
        *pictures = std::move(kept);
    }
}

void MAHJONG_SHOWN_PICTURES::fTakeOut() {
    if (!_away || !gLoader) return;
    _away = false;
    for (auto& [pictures, away] : _lists) {
        for (KC_TEXTURE* texture : away) {
            gLoader->fResubscribeImage(texture);
            pictures->push_back(texture);
        }
        away.clear();
    }
}

void MAHJONG_SHOWN_PICTURES::fReplace(KC_TEXTURE* old, KC_TEXTURE* fresh) {
    if (!old || !fresh || old == fresh || !gLoader) return;
    for (auto& [pictures, away] : _lists) {
        for (KC_TEXTURE*& texture : *pictures) {
            if (texture != old) continue;
            // The new picture is subscribed before the old one is given back, once for each entry
            // that held it.
            gLoader->fResubscribeImage(fresh);
            gLoader->fUnscribeImage(old);
            texture = fresh;
        }
        // Noted entries hold no subscription, so only the pointer changes here; fTakeOut
        // subscribes the new picture later.
        for (KC_TEXTURE*& texture : away)
            if (texture == old) texture = fresh;
    }
}
