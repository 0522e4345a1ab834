#include "game/screens/awards.h"

#include <cstdlib>

#include <pugixml.hpp>

#include "engine/core/utf.h"
#include "engine/gui/locman.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/screens/screen_images.h"

using namespace KOR;

MAHJONG_TROPHY::MAHJONG_TROPHY(int trophyId, const pugi::xml_document* trophies, const KC_LOCMAN& strings)
    : id(std::abs(trophyId)) {
    pugi::xml_node element;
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
    sprite.reset();
    fUnsubscribeAll(_subscriptions);
}

void fDrawTrophy(const MAHJONG_TROPHY& trophy, KC_FONT* titleFont, KC_FONT* textFont) {
    if (trophy.sprite->texture) trophy.sprite->fDraw();
    if ((trophy.title.empty() && trophy.description.empty()) || !titleFont || !textFont) return;
    const float x = trophy.sprite->node->position.x, y = trophy.sprite->node->position.y;
    titleFont->fDrawTextW(x + 90.0f, y - 145.0f, trophy.title.c_str());
    const float lines = static_cast<float>(titleFont->fLineCountW(trophy.title.c_str()));
    const float below = (lines + fGetConsts()->storeHeaderTextSpace) * static_cast<float>(titleFont->lineHeight);
    textFont->fDrawTextW(x + 90.0f, y - 145.0f + below, trophy.description.c_str());
}
