#pragma once
// STORE_ITEM: one thing the store sells (a bonus, an ability or a slot of either kind) at the level
// its next purchase would give: its button on the item's picture with the bonus's or ability's
// symbol over it, and from store_settings.xml and the string table its title, what it does, what
// the level owned gives, what the next purchase gives and its price. A sold-out item's button is
// inert. The item owns its button and label; the pictures belong to the resource loader, from the
// folder packs "data/buttons/" and "data/buttons/labels/".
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
    // The lines under the title: what the item does, then what is owned and what the next purchase
    // gives, each after its label (the owned line only when something is owned; "Sold out" in
    // place of the next one when nothing more is sold).
    std::vector<std::u16string> fLines() const;
    // The button and the label; with both fonts the title and the lines right of the button, and the
    // price under it.
    void fDraw(KOR::KC_FONT* titleFont, KOR::KC_FONT* textFont);
    // Where the texts begin right of the button's centre, and the pitch of the lines under the title.
    static constexpr float TEXT_RIGHT = 50.0f, TITLE_ABOVE = 40.0f, TITLE_STEP = 31.0f, LINE_STEP = 22.0f;
    // The button's place.
    float fX() const;
    float fY() const;

    std::unique_ptr<KOR::KC_PUSH_BUTTON> button;
    std::unique_ptr<KOR::KC_SPRITE> label;  // null when the item has none
    float price = 0.0f;
    int type = 0;
    int id = 0;
    int level = 1;
    std::u16string description;  // what the next purchase gives; empty when sold out
    std::u16string owned;        // what the level owned gives; empty when none is owned
    std::u16string what;         // what the item does, at any level
    std::u16string title;

private:
    void fReadTexts(const pugi::xml_document* catalogue);
    void fMakeLabel();
    void fApplySoldOut();
    const KOR::KC_LOCMAN* _strings;
    KOR::KC_TEXTURE* _labelTexture = nullptr;  // the label's subscription
};
