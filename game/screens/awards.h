#pragma once
// MAHJONG_TROPHY, one trophy as the award box and the shelf show it: its picture (or the concealed
// placeholder), title and description from the string table. It owns its sprite and gives the
// picture back when destroyed.
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}
namespace KOR {
class KC_FONT;
class KC_LOCMAN;
class KC_SPRITE;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_TROPHY {
public:
    // A negative id asks for the concealed form: the picture is "concealed.png", the texts stay
    // the trophy's. An id without an element in the document has no picture and empty texts.
    MAHJONG_TROPHY(int id, const pugi::xml_document* trophies, const KOR::KC_LOCMAN& strings);
    ~MAHJONG_TROPHY();
    MAHJONG_TROPHY(const MAHJONG_TROPHY&) = delete;
    MAHJONG_TROPHY& operator=(const MAHJONG_TROPHY&) = delete;

    std::unique_ptr<KOR::KC_SPRITE> sprite;  // pivot at the middle of its bottom edge
    std::u16string title;
    std::u16string description;
    int id = 0;  // always positive

private:
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
};

// The sprite, then (unless both texts are empty) the title at (x + 90, y - 145) from the sprite's
// position and the description below the title's lines and the header spacing.
void fDrawTrophy(const MAHJONG_TROPHY& trophy, KOR::KC_FONT* titleFont, KOR::KC_FONT* textFont);
