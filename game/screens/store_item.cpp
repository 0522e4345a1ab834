/*
 * Builds one item of the store from the player's current level in it and refits it when that level
 * changes. The constructor looks up the level first, since the picture, the label, the texts and
 * the sold-out state all follow from it; fSetImprovement goes through much the same steps for a
 * new level on the existing button. The label's subscription is counted by the item itself, while
 * the button gives back the picture it holds.
 */
#include "game/screens/store_item.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/gui/button_face.h"
#include "engine/gui/locman.h"
#include "engine/gui/push_button.h"
#include "engine/gui/wide_text.h"
#include "engine/render/texture.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/play/store_catalogue.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

constexpr int TOP_LEVEL = 5;  // a bonus or ability with every improvement bought
constexpr float TEXT_RIGHT = 90.0f, TEXT_ABOVE = 50.0f;
constexpr float PRICE_BELOW = 0.6f;  // of the button's height
constexpr uint32_t WHITE = 0xFFFFFFFF;

}  // namespace

STORE_ITEM::STORE_ITEM(int type, const MAHJONG_PLAYER& player, const pugi::xml_document* catalogue, int shapeKind,
                       float x, float y, const std::string& idText, const KC_LOCMAN* strings)
    : type(type), id(std::atoi(idText.c_str())), _strings(strings) {
    level = fStoreItemLevel(player, type, id);
    button = std::make_unique<KC_PUSH_BUTTON>(fSubscribe(fStoreItemPicture(type, level).c_str()), nullptr, shapeKind);
    button->node->fSetPosition(x, y);
    // The button must be in place by now: the label takes its position from it.
    fMakeLabel();
    fReadTexts(catalogue);
    fApplySoldOut();
}

STORE_ITEM::~STORE_ITEM() {
    // The sprite goes before the texture it points at is given back.
    label.reset();
    if (gLoader && _labelTexture) gLoader->fUnscribeImage(_labelTexture);
}

float STORE_ITEM::fX() const { return button->node->position.x; }
float STORE_ITEM::fY() const { return button->node->position.y; }

void STORE_ITEM::fMakeLabel() {
    label.reset();
    if (gLoader && _labelTexture) gLoader->fUnscribeImage(_labelTexture);
    _labelTexture = nullptr;
    const std::string name = fStoreLabelPicture(type, id, level);
    // An item without a label picture keeps both label and _labelTexture null, so the destructor
    // has nothing to give back.
    if (name.empty()) return;
    _labelTexture = fSubscribe(name.c_str());
    label = std::make_unique<KC_SPRITE>(_labelTexture);
    label->fSetPivot(0);
    label->fSetPosition(fX(), fY());
}

void STORE_ITEM::fReadTexts(const pugi::xml_document* catalogue) {
    const pugi::xml_node entry = catalogue ? fStoreNode(*catalogue, type, id, level) : pugi::xml_node();
    price = static_cast<float>(fStorePrice(entry));
    // Cleared first so that a level without an entry does not keep the texts of the one before.
    title.clear();
    description.clear();
    // A level the catalogue does not list has no texts and no price.
    if (!entry || !_strings) return;
    title = fToUtf16(_strings->fLookup(entry.attribute("title").value()));
    description = fToUtf16(_strings->fLookup(fStoreTextKey(type, id, level)));
}

void STORE_ITEM::fApplySoldOut() {
    if (fStoreSoldOut(type, level)) button->fSetState(BUTTON_INERT);  // frame 4 is the sold-out look
}

void STORE_ITEM::fSetImprovement(int newLevel) {
    fLogf(" void    STORE_ITEM::fSetImprovement(%d)", newLevel);
    if (newLevel < 1 || newLevel > TOP_LEVEL) return;
    level = newLevel;
    // The button gives back the picture it holds when destroyed, so the old one goes back now.
    KC_TEXTURE* old = button->sprite->texture;
    KC_TEXTURE* picture = fSubscribe(fStoreItemPicture(type, level).c_str());
    button->sprite->fSetTexture(picture);
    // The picture is five frames side by side and the state picks one, so the button keeps its
    // present look; a 500 wide picture gives a frame 100 wide.
    button->sprite->fSetFrame(5, 1, button->state);
    if (picture)
        button->sprite->fSetSize(static_cast<float>(picture->size.x) * 0.2f, static_cast<float>(picture->size.y));
    button->sprite->fSetPivot(0);
    if (gLoader && old) gLoader->fUnscribeImage(old);
    fReadTexts(gLoader ? gLoader->fLoadXml("store_settings.xml") : nullptr);
    fApplySoldOut();
    // Only abilities 1 and 2 get a new label here; other items keep the one made at construction.
    if (type == STORE_ABILITY && (id == 1 || id == 2)) fMakeLabel();
}

void STORE_ITEM::fDraw(KC_FONT* titleFont, KC_FONT* textFont, float priceDx, float priceDy) {
    if (level > 4) return;
    const float x = fX(), y = fY();
    button->fDraw();
    if (label) label->fDrawAt(x, y);
    if (!titleFont || !textFont) return;
    titleFont->fSetColor(WHITE);
    titleFont->fDrawTextW(x + TEXT_RIGHT, y - TEXT_ABOVE, title.c_str());
    const float lines = static_cast<float>(titleFont->fLineCountW(title.c_str()));
    // The description starts below the title however many lines that takes: two lines, a space of
    // 0.5 and a line height of 20 give (2 + 0.5) x 20 = 50.
    const float below = (lines + fGetConsts()->storeHeaderTextSpace) * static_cast<float>(titleFont->lineHeight);
    textFont->fDrawTextW(x + TEXT_RIGHT, y - TEXT_ABOVE + below, description.c_str());
    if (price > 0.0f) {
        titleFont->fSetColor(fGetConsts()->moneyColor);
        titleFont->fPrint(x + priceDx, y + priceDy + PRICE_BELOW * static_cast<float>(button->sprite->height), "%d",
                          static_cast<int>(price));
    }
}
