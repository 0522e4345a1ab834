/*
 * Draws a line of text by hanging a font's glyph node on the label's own text node for the length
 * of one draw. The font is either lent by the caller or made here and kept in _ownFont, while the
 * raw pointer font names the one in use.
 */
#include "engine/gui/gui_label.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"

namespace KOR {

KC_GUI_LABEL::KC_GUI_LABEL(int id, KC_FONT* font, const char* text) : KC_GUI_OBJECT(id), text(text) {
    kind = GUI_KIND_LABEL;
    textNode.parent = &node;
    fSetFont(font);
}

KC_GUI_LABEL::KC_GUI_LABEL(int id, const pugi::xml_document* description, KC_TEXTURE* page, const char* text)
    : KC_GUI_OBJECT(id), text(text) {
    kind = GUI_KIND_LABEL;
    textNode.parent = &node;
    // If this fails there is no previous font to keep: font stays null and fDraw draws nothing.
    fReloadFont(description, page);
}

KC_GUI_LABEL::~KC_GUI_LABEL() = default;

void KC_GUI_LABEL::fSetFont(KC_FONT* newFont) {
    font = newFont;
    _ownFont.reset();
}

int KC_GUI_LABEL::fReloadFont(const pugi::xml_document* description, KC_TEXTURE* page) {
    // A font without glyphs would draw nothing at all: the previous one is better.
    auto made = description ? std::make_unique<KC_FONT>() : nullptr;
    if (!made || made->fInitFromDocument(description, page, FONT_BUFFER) != 0 || made->glyphCount == 0) {
        fLog("Error loading font.");
        return -1;
    }
    font = made.get();
    // Moving the pointer does not move the font, so font stays valid; the previous own font is
    // freed only here.
    _ownFont = std::move(made);
    return 0;
}

std::string fFormatWithoutArguments(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        out += *p;
        // "50%%" gives "50%"; a lone "%" at the end stays, as the terminator follows it.
        if (p[0] == '%' && p[1] == '%') ++p;
    }
    return out;
}

void KC_GUI_LABEL::fDraw() {
    if (!font || !text) return;
    // The glyphs are placed relative to the label for this draw only: fonts are shared.
    KC_TRANSFORM* glyphNode = font->pageSprite->node;
    KC_TRANSFORM* previousParent = glyphNode->parent;
    glyphNode->parent = &textNode;
    font->fDrawText(0.0f, 0.0f, fFormatWithoutArguments(text).c_str());
    glyphNode->parent = previousParent;
}

}  // namespace KOR
