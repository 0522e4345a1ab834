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

// A trophy's words as its card shows them beside its picture (on the shelf and in the award box):
// the title in lines as even as its words allow, then after the header spacing the description,
// both within width, at the largest of the scales 1, 0.9, ... 0.7 at which the block also keeps
// within height. Places are from the block's top left.
struct MAHJONG_TROPHY_CARD {
    std::u16string title, description;
    float scale = 1.0f;
    float width = 0.0f, height = 0.0f;  // the block's
    float descriptionTop = 0.0f;
};
MAHJONG_TROPHY_CARD fTrophyCard(const MAHJONG_TROPHY& trophy, const KOR::KC_FONT& titleFont,
                                const KOR::KC_FONT& textFont, float width, float height);
// The card's words with the block's top left at (x, y).
void fDrawTrophyCard(const MAHJONG_TROPHY_CARD& card, KOR::KC_FONT& titleFont, KOR::KC_FONT& textFont, float x,
                     float y);
