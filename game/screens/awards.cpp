/*
 * Turns a trophy id into a picture and texts, then fits those texts to a card. The constructor
 * reads the picture name and title key from the trophies document and the words from the string
 * table. fTrophyCard wraps and measures them with the two fonts, and fDrawTrophyCard repeats the
 * chosen scale and offset, so it needs the same fonts.
 */
#include "game/screens/awards.h"

#include <algorithm>
#include <cstdlib>

#include <pugixml.hpp>

#include "engine/core/utf.h"
#include "engine/gui/locman.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/screens/screen_images.h"
#include "game/screens/text_wrap.h"

using namespace KOR;

MAHJONG_TROPHY::MAHJONG_TROPHY(int trophyId, const pugi::xml_document* trophies, const KC_LOCMAN& strings)
    : id(std::abs(trophyId)) {
    pugi::xml_node element;
    // The sign is already gone, so -7 and 7 both find the element whose id attribute reads exactly
    // "7".
    if (trophies) element = trophies->find_child_by_attribute("trophy", "id", std::to_string(id).c_str());
    const std::string picture = trophyId < 0 ? "concealed.png" : element.attribute("pic").value();
    // A trophy without a picture draws nothing rather than the stand-in.
    sprite = std::make_unique<KC_SPRITE>(picture.empty() ? nullptr : fSubscribe(picture.c_str(), _subscriptions));
    sprite->fSetPivot(6);
    if (!element) return;
    title = fToUtf16(strings.fLookup(element.attribute("title").value()));
    description = fToUtf16(strings.fLookup("tr" + std::to_string(id)));
}

MAHJONG_TROPHY::~MAHJONG_TROPHY() {
    // The sprite uses a subscribed texture, so it goes before the subscriptions do.
    sprite.reset();
    fUnsubscribeAll(_subscriptions);
}

MAHJONG_TROPHY_CARD fTrophyCard(const MAHJONG_TROPHY& trophy, const KC_FONT& titleFont, const KC_FONT& textFont,
                                float width, float height) {
    MAHJONG_TROPHY_CARD card;
    for (card.scale = 1.0f;; card.scale -= 0.1f) {
        const float s = card.scale;
        card.title = fWrapEvenly(titleFont, trophy.title, width, s);
        card.description = fWrapWords(textFont, trophy.description, width, s);
        // Without a title there is no gap either, and the description starts at the block's top.
        const float gap = card.title.empty() ? 0.0f
                                             : fGetConsts()->storeHeaderTextSpace *
                                                   static_cast<float>(titleFont.lineHeight) * s;
        card.descriptionTop = (card.title.empty() ? 0.0f : titleFont.fBlockHeightW(card.title.c_str(), s)) + gap;
        card.height =
            card.descriptionTop + (card.description.empty() ? 0.0f : textFont.fBlockHeightW(card.description.c_str(), s));
        card.width = std::max(titleFont.fBlockWidthW(card.title.c_str(), s),
                              textFont.fBlockWidthW(card.description.c_str(), s));
        // Testing against 0.75 ends the loop at about 0.7 however the repeated subtraction rounds.
        // That last card is returned even if it is still higher than the limit.
        if (card.height <= height || s < 0.75f) return card;
    }
}

void fDrawTrophyCard(const MAHJONG_TROPHY_CARD& card, KC_FONT& titleFont, KC_FONT& textFont, float x, float y) {
    titleFont.fDrawBlockW(x, y, card.title.c_str(), card.scale);
    textFont.fDrawBlockW(x, y + card.descriptionTop, card.description.c_str(), card.scale);
}
