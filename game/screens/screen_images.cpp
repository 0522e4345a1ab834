/*
 * Turns picture and font names into textures, sprites and fonts while keeping the loader's
 * subscriptions balanced. The sprite and font makers go through fSubscribe, which notes the
 * texture in a list the caller owns, and fUnsubscribeAll later gives back exactly what that list
 * holds. One texture may stand in a list several times, once for each subscription taken. Fonts
 * are filled in place, so a language change can swap their page under pointers already handed out.
 */
#include "game/screens/screen_images.h"

#include "engine/core/globals.h"
#include "engine/core/window.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "engine/gui/locman.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/screens/screen.h"

using namespace KOR;

KC_TEXTURE* fSubscribe(const char* name, std::vector<KC_TEXTURE*>* subscriptions) {
    // Without a loader no subscription was taken, so none is remembered and fUnsubscribeAll has
    // nothing to give back.
    if (!gLoader) return gRender ? gRender->defaultTexture : nullptr;
    KC_TEXTURE* texture = gLoader->fSubscribeImage(name);
    if (subscriptions && texture) subscriptions->push_back(texture);
    return texture;
}

void fUnsubscribeAll(std::vector<KC_TEXTURE*>& subscriptions) {
    // The list is emptied even without a loader, so a second call gives nothing back twice.
    if (gLoader)
        for (KC_TEXTURE* texture : subscriptions) gLoader->fUnscribeImage(texture);
    subscriptions.clear();
}

bool fIsMissing(const KC_TEXTURE* texture) { return !texture || (gRender && texture == gRender->defaultTexture); }

void fHoldFontPage(const KC_FONT* font, std::vector<KC_TEXTURE*>& subscriptions) {
    KC_TEXTURE* page = font && font->pageSprite ? font->pageSprite->texture : nullptr;
    // The page joins the list only when the loader took the new subscription, which keeps one
    // entry for each.
    if (page && gLoader && gLoader->fResubscribeImage(page)) subscriptions.push_back(page);
}

std::unique_ptr<KC_SPRITE> fFrameSprite(const char* name, int columns, int rows,
                                        std::vector<KC_TEXTURE*>& subscriptions) {
    auto sprite = std::make_unique<KC_SPRITE>(fSubscribe(name, subscriptions));
    sprite->fSetFrame(columns, rows, 0);
    // A 400 x 100 picture cut 4 x 1 gives a sprite of 100 x 100. Both counts must be above zero,
    // as they divide the size.
    sprite->fSetSize(static_cast<float>(sprite->width) / static_cast<float>(columns),
                     static_cast<float>(sprite->height) / static_cast<float>(rows));
    sprite->fSetPivot(0);
    return sprite;
}

std::unique_ptr<KC_SPRITE> fCentredSprite(const char* name, std::vector<KC_TEXTURE*>& subscriptions) {
    auto sprite = std::make_unique<KC_SPRITE>(fSubscribe(name, subscriptions));
    sprite->fSetPivot(0);
    return sprite;
}

std::unique_ptr<KC_SPRITE> fWindowBackdrop(const char* name, std::vector<KC_TEXTURE*>& subscriptions) {
    auto sprite = fCentredSprite(name, subscriptions);
    sprite->fSetSize(static_cast<float>(fWindowWidth()), static_cast<float>(fWindowHeight()));
    // Set again because the size has just changed: fCentredSprite placed the pivot for the
    // picture's own size.
    sprite->fSetPivot(0);
    sprite->fSetPosition(fWindowWidth() / 2.0f, fWindowHeight() / 2.0f);
    return sprite;
}

int fWindowWidth() { return gWindow ? gWindow->width : 1024; }
int fWindowHeight() { return gWindow ? gWindow->height : 768; }

void fLoadGameFont(KC_FONT& font, const KC_LOCMAN& strings, const char* descriptionKey, const char* pageKey,
                   int tracking, std::vector<KC_TEXTURE*>& subscriptions) {
    constexpr int GLYPH_BUFFER = 600;
    KC_TEXTURE* page = fSubscribe(strings.fLookup(pageKey).c_str(), subscriptions);
    const pugi::xml_document* description = gLoader ? gLoader->fLoadXml(strings.fLookup(descriptionKey)) : nullptr;
    font.fInitFromDocument(description, page, GLYPH_BUFFER);
    // The font keeps its glyphs; the parsed description can go.
    if (gLoader) gLoader->fUnscribeXml(description);
    font.fSetTracking(tracking);
    font.fSetAlignment(0);
    font.fSetColor(fGetConsts()->goldenColor);
}

std::unique_ptr<KC_FONT> fMakeGameFont(const KC_LOCMAN& strings, const char* descriptionKey, const char* pageKey,
                                       int tracking, std::vector<KC_TEXTURE*>& subscriptions) {
    auto font = std::make_unique<KC_FONT>();
    fLoadGameFont(*font, strings, descriptionKey, pageKey, tracking, subscriptions);
    return font;
}

void fReloadGameFont(KC_FONT& font, const KC_LOCMAN& strings, const char* descriptionKey, const char* pageKey,
                     int tracking, const std::vector<MAHJONG_SCREEN*>& holders) {
    KC_TEXTURE* old = font.pageSprite ? font.pageSprite->texture : nullptr;
    // A temporary list holds the new page until the holders have taken it over; given back
    // earlier, the page could be left with no subscriber.
    std::vector<KC_TEXTURE*> page;
    fLoadGameFont(font, strings, descriptionKey, pageKey, tracking, page);
    KC_TEXTURE* fresh = font.pageSprite ? font.pageSprite->texture : nullptr;
    for (MAHJONG_SCREEN* holder : holders)
        if (holder) holder->fReplacePicture(old, fresh);
    fUnsubscribeAll(page);
}

void fDrawLineCentred(KC_FONT& font, float x, float y, const char16_t* text) {
    // With a lineHeight of 40 the text goes to y + 10.
    font.fDrawTextW(x, y + static_cast<float>(font.lineHeight) / 4.0f, text);
}
