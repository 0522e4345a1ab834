#pragma once
// A line of narrow text in the widget tree (kind 6), drawn with a bitmap font at the label's world
// position. The text is the caller's: it is not copied and must outlive the label. The font is the
// caller's too, unless the label made it from a description. A shared font is left as it was found
// after every draw.
#include <memory>
#include <string>

#include "engine/gui/gui_object.h"

namespace pugi {
class xml_document;
}

namespace KOR {

class KC_FONT;

class KC_GUI_LABEL : public KC_GUI_OBJECT {
public:
    static constexpr int FONT_BUFFER = 600;

    KC_GUI_LABEL(int id, KC_FONT* font, const char* text);
    // Makes its own font from a BMFont description and its page texture.
    KC_GUI_LABEL(int id, const pugi::xml_document* description, KC_TEXTURE* page, const char* text);
    ~KC_GUI_LABEL() override;

    void fDraw() override;
    // Draws with a font the caller keeps.
    void fSetFont(KC_FONT* newFont);
    // Uniform scale of the text: glyphs and the spaces between them.
    void fSetScale(float s) { textNode.fSetScale(s, s); }
    // Makes a new font; when there is no description or it holds no glyph, logs "Error loading
    // font." and keeps the previous one. 0 loaded, -1 kept.
    int fReloadFont(const pugi::xml_document* description, KC_TEXTURE* page);

    const char* text = nullptr;
    KC_FONT* font = nullptr;
    KC_TRANSFORM textNode;  // hangs on the label's node; carries the scale

private:
    std::unique_ptr<KC_FONT> _ownFont;  // the font fReloadFont made, when font is it
};

// The text as printf with no arguments would draw it, without reading arguments that are not
// there: "%%" becomes "%", any other conversion is drawn as it stands.
std::string fFormatWithoutArguments(const char* text);

}  // namespace KOR
