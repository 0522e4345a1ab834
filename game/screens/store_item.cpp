/*
 * Builds one store entry from the player's progress and the catalogue, and renews its parts in
 * place when a purchase raises the level. The level decides the rest: the button's picture, the
 * price, the texts and whether the item is sold out. Since it stands for the next purchase, what
 * the player owns is one level lower. The button's node holds the item's position, and the label
 * and texts are placed from it when drawn.
 */
#include "game/screens/store_item.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/gui/button_face.h"
#include "engine/gui/locman.h"
#include "engine/gui/push_button.h"
#include "engine/render/texture.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/play/store_catalogue.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

constexpr int TOP_LEVEL = 5;          // a bonus or ability with every improvement bought
constexpr float PRICE_BELOW = 0.84f;  // of the button's height, from its centre to the price's
constexpr uint32_t WHITE = 0xFFFFFFFF, SOLD_OUT = 0xFF9A8A70;

}  // namespace

// The order matters: the level picks the pictures, the button must be in place before fMakeLabel
// reads fX and fY, and the sold-out state needs a button to set. The button's picture is not
// remembered here, because the button gives it back itself.
STORE_ITEM::STORE_ITEM(int type, const MAHJONG_PLAYER& player, const pugi::xml_document* catalogue, int shapeKind,
                       float x, float y, const std::string& idText, const KC_LOCMAN* strings)
    : type(type), id(std::atoi(idText.c_str())), _strings(strings) {
    level = fStoreItemLevel(player, type, id);
    button = std::make_unique<KC_PUSH_BUTTON>(fSubscribe(fStoreItemPicture(type, level).c_str()), nullptr, shapeKind);
    button->node->fSetPosition(x, y);
    fMakeLabel();
    fReadTexts(catalogue);
    fApplySoldOut();
}

STORE_ITEM::~STORE_ITEM() {
    label.reset();
    if (gLoader && _labelTexture) gLoader->fUnscribeImage(_labelTexture);
}

float STORE_ITEM::fX() const { return button->node->position.x; }
float STORE_ITEM::fY() const { return button->node->position.y; }

void STORE_ITEM::fMakeLabel() {
    // Also reached on a level change, so the old label and its subscription go first. An empty
    // picture name then leaves the item without a label.
    label.reset();
    if (gLoader && _labelTexture) gLoader->fUnscribeImage(_labelTexture);
    _labelTexture = nullptr;
    const std::string name = fStoreLabelPicture(type, id, level);
    if (name.empty()) return;
    _labelTexture = fSubscribe(name.c_str());
    label = std::make_unique<KC_SPRITE>(_labelTexture);
    label->fSetPivot(0);
    label->fSetPosition(fX(), fY());
}

void STORE_ITEM::fReadTexts(const pugi::xml_document* catalogue) {
    const pugi::xml_node entry = catalogue ? fStoreNode(*catalogue, type, id, level) : pugi::xml_node();
    // Read before the check for strings, so an item without texts still has its price.
    price = static_cast<float>(fStorePrice(entry));
    title.clear();
    description.clear();
    owned.clear();
    what.clear();
    if (!catalogue || !_strings) return;
    // A sold-out item is still named: by the entry of the last level it had.
    const bool slot = type == STORE_BONUS_SLOT || type == STORE_ABILITY_SLOT;
    const int last = slot ? STORE_TOP_SLOTS : STORE_TOP_IMPROVEMENT;
    const pugi::xml_node named = entry ? entry : fStoreNode(*catalogue, type, id, std::min(level, last));
    if (!named) return;
    const std::string titleKey = named.attribute("title").value();
    title = fToUtf16(_strings->fLookup(titleKey));
    what = fToUtf16(_strings->fLookup(titleKey + "_what"));
    if (entry) description = fToUtf16(_strings->fLookup(fStoreTextKey(type, id, level)));
    // At level 3 this looks up the text of level 2, the one already bought; at level 1 nothing is
    // owned and the text stays empty.
    if (level > 1) owned = fToUtf16(_strings->fLookup(fStoreTextKey(type, id, std::min(level - 1, last))));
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
    // The new picture is subscribed before the old one goes back, so a picture shared by both
    // levels keeps a subscriber throughout.
    KC_TEXTURE* picture = fSubscribe(fStoreItemPicture(type, level).c_str());
    button->sprite->fSetTexture(picture);
    button->sprite->fSetFrame(5, 1, button->state);
    // The picture holds five button states side by side: one 500 wide gives a button 100 wide.
    if (picture)
        button->sprite->fSetSize(static_cast<float>(picture->size.x) * 0.2f, static_cast<float>(picture->size.y));
    button->sprite->fSetPivot(0);
    if (gLoader && old) gLoader->fUnscribeImage(old);
    fReadTexts(gLoader ? gLoader->fLoadXml("store_settings.xml") : nullptr);
    fApplySoldOut();
    // Abilities 1 and 2 alone get a new label with a new level; other items keep the one made at
    // construction.
    if (type == STORE_ABILITY && (id == 1 || id == 2)) fMakeLabel();
}

std::vector<std::u16string> STORE_ITEM::fLines() const {
    if (!_strings) return {};
    auto labelled = [this](const char* label, const std::u16string& text) {
        return fToUtf16(_strings->fLookup(label)) + u" " + text;
    };
    std::vector<std::u16string> lines = {what};
    if (!owned.empty()) lines.push_back(labelled("store_owned", owned));
    lines.push_back(fStoreSoldOut(type, level) ? fToUtf16(_strings->fLookup("soldout"))
                                               : labelled("store_next", description));
    return lines;
}

void STORE_ITEM::fDraw(KC_FONT* titleFont, KC_FONT* textFont) {
    const float x = fX(), y = fY();
    button->fDraw();
    if (label) label->fDrawAt(x, y);
    if (!titleFont || !textFont) return;
    // The texts start at their left edge, centred on their lines.
    const int titleAlign = titleFont->alignment, textAlign = textFont->alignment;
    titleFont->fSetAlignment(1);
    textFont->fSetAlignment(1);
    const bool soldOut = fStoreSoldOut(type, level);
    titleFont->fSetColor(soldOut ? SOLD_OUT : WHITE);
    // For a button at y 124 the title is drawn at 84 and the lines at 115, 137 and 159.
    const float left = x + TEXT_RIGHT, top = y - TITLE_ABOVE;
    titleFont->fDrawTextW(left, top, title.c_str());
    textFont->fSetColor(fGetConsts()->goldenColor);
    float lineY = top + TITLE_STEP;
    for (const std::u16string& line : fLines()) {
        textFont->fDrawTextW(left, lineY, line.c_str());
        lineY += LINE_STEP;
    }
    // The price stands centred under the button, clear of its picture.
    if (price > 0.0f && !soldOut) {
        titleFont->fSetAlignment(0);
        titleFont->fSetColor(fGetConsts()->moneyColor);
        // With a button 100 high the price stands 84 below its centre, which is 34 below its lower
        // edge.
        titleFont->fPrint(x, y + PRICE_BELOW * static_cast<float>(button->sprite->height), "%d",
                          static_cast<int>(price));
    }
    // The alignments go back to what the caller had set; the colour becomes golden whatever it was
    // before.
    titleFont->fSetAlignment(titleAlign);
    titleFont->fSetColor(fGetConsts()->goldenColor);
    textFont->fSetAlignment(textAlign);
}
