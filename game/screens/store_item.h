#pragma once
// STORE_ITEM: one thing the store sells (a bonus, an ability or a slot of either kind) at the level
// its next purchase would give: its button on the item's picture with the bonus's or ability's
// symbol over it, its title, description and price from store_settings.xml and the string table.
// A sold-out item's button is inert. The item owns its button and label; the pictures belong to the
// resource loader, from the folder packs "data/buttons/" and "data/buttons/labels/".
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace KOR {
class KC_FONT;
class KC_LOCMAN;
class KC_PUSH_BUTTON;
class KC_SPRITE;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_PLAYER;

class STORE_ITEM {
public:
    // id text: the bonus or ability id in decimal (slots ignore it). strings: the table the title and
    // description are read from (null: no texts).
    STORE_ITEM(int type, const MAHJONG_PLAYER& player, const pugi::xml_document* catalogue, int shapeKind, float x,
               float y, const std::string& idText, const KOR::KC_LOCMAN* strings);
    ~STORE_ITEM();
    STORE_ITEM(const STORE_ITEM&) = delete;
    STORE_ITEM& operator=(const STORE_ITEM&) = delete;

    // Moves the item to a new level (1..5): picture, label, texts, price and the sold-out state.
    void fSetImprovement(int newLevel);
    // The button, the label, and with both fonts the title, description and price; nothing above
    // level 4.
    void fDraw(KOR::KC_FONT* titleFont, KOR::KC_FONT* textFont, float priceDx, float priceDy);
    // The button's place.
    float fX() const;
    float fY() const;

    std::unique_ptr<KOR::KC_PUSH_BUTTON> button;
    std::unique_ptr<KOR::KC_SPRITE> label;  // null when the item has none
    float price = 0.0f;
    int type = 0;
    int id = 0;
    int level = 1;
    std::u16string description;
    std::u16string title;

private:
    void fReadTexts(const pugi::xml_document* catalogue);
    void fMakeLabel();
    void fApplySoldOut();
    const KOR::KC_LOCMAN* _strings;
    KOR::KC_TEXTURE* _labelTexture = nullptr;  // the label's subscription
};
