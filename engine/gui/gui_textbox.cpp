#include "engine/gui/gui_textbox.h"

#include <algorithm>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"

namespace KOR {

namespace {}  // namespace

KC_GUI_TEXTBOX::KC_GUI_TEXTBOX(int id, const char* fontFile, KC_TEXTURE* backgroundTexture) : KC_GUI_OBJECT(id) {
    kind = GUI_KIND_TEXTBOX;
    font = new KC_FONT();
    _ownsFont = true;
    font->fInitFromFile(fontFile, FONT_BUFFER);
    fAttachBackground(backgroundTexture);
}

KC_GUI_TEXTBOX::KC_GUI_TEXTBOX(int id, KC_FONT* givenFont, KC_TEXTURE* backgroundTexture) : KC_GUI_OBJECT(id) {
    kind = GUI_KIND_TEXTBOX;
    if (!givenFont) {
        fLog("KC_GUI_TEXTBOX constructor ERROR");
        return;
    }
    font = givenFont;
    fAttachBackground(backgroundTexture);
}

KC_GUI_TEXTBOX::~KC_GUI_TEXTBOX() {
    if (background) {
        fReleaseTexture(background->texture);
        delete background;
    }
    if (_ownsFont) delete font;
}

void KC_GUI_TEXTBOX::fAttachBackground(KC_TEXTURE* texture) {
    background = new KC_SPRITE(texture, &node);
    background->fSetPivot(0);
    width = background->width;
    height = background->height;
    shape = KC_HIT_SHAPE{KC_HIT_SHAPE::RECTANGLE, &node, static_cast<float>(width), static_cast<float>(height)};
    fMeasure();
}

void KC_GUI_TEXTBOX::fMeasure() {
    cellWidth = font ? font->lineHeight : 0;
    const int pitch = cellWidth + extraSpacing;
    maxChars = pitch > 0 ? (width - 2 * (width / marginRatio)) / pitch : 0;
}

void KC_GUI_TEXTBOX::fSetSize(int newWidth, int newHeight) {
    if (newWidth) width = newWidth;
    if (newHeight) height = newHeight;
    fMeasure();
    shape.width = static_cast<float>(width);
    shape.height = static_cast<float>(height);
    if (!background) return;
    background->fSetSize(static_cast<float>(width), static_cast<float>(height));
    background->fSetPivot(0);
}

std::string KC_GUI_TEXTBOX::fGetTextNarrow() const { return fToUtf8(text); }

void KC_GUI_TEXTBOX::fSetText(const char* narrow) {
    text.clear();
    for (const char* p = narrow; p && *p; ++p) text += static_cast<char16_t>(static_cast<unsigned char>(*p));
    caret = std::min(caret, static_cast<int>(text.size()));
}

void KC_GUI_TEXTBOX::fAppend(char16_t c) {
    if (static_cast<int>(text.size()) < maxChars) text += c;
}

void KC_GUI_TEXTBOX::fClear() {
    text.clear();
    caret = 0;
}

void KC_GUI_TEXTBOX::fTrimRight() {
    while (!text.empty() && text.back() == u' ') text.pop_back();
    caret = std::min(caret, static_cast<int>(text.size()));
}

void KC_GUI_TEXTBOX::fDelete(bool backwards) {
    if (backwards) {
        if (caret > 0) text.erase(static_cast<size_t>(--caret), 1);
    } else if (caret < static_cast<int>(text.size())) {
        text.erase(static_cast<size_t>(caret), 1);
    }
}

int KC_GUI_TEXTBOX::fReloadFont(const char* fontFile) {
    auto* made = new KC_FONT();
    if (!fontFile || made->fInitFromFile(fontFile, FONT_BUFFER) != 0 || made->glyphCount == 0) {
        delete made;
        fLog("Error loading font.");
        return -1;
    }
    if (_ownsFont) delete font;
    font = made;
    _ownsFont = true;
    fMeasure();
    return 0;
}

int KC_GUI_TEXTBOX::fUpdate() {
    event = GUI_EVENT_NONE;
    blinkTimer += gFrameDelta;
    if (blinkTimer >= 1.0f) blinkTimer = 0.0f;
    caretShown = blinkTimer < 0.5f;

    const bool over = shape.fHit(fMouseX(), fMouseY());
    if (over && fWentDown(KEY_LEFT_BUTTON)) {
        hot = true;
        event = GUI_EVENT_PRESS;
        const float worldX = node.fGetWorld().position.x;
        const int cell = cellWidth > 0 ? static_cast<int>((width / 2 + fMouseX() - worldX) / cellWidth) : 0;
        caret = std::clamp(cell, 0, static_cast<int>(text.size()));
        return 1;
    }
    if (over && fWentUp(KEY_LEFT_BUTTON) && hot) {
        event = GUI_EVENT_CLICK;
        return 1;
    }
    if (!over && fWentDown(KEY_LEFT_BUTTON)) {
        hot = false;
        return 0;
    }
    // Only the box that has the keyboard edits: the editor shows several at once.
    if (hot) fEdit();
    return 0;
}

void KC_GUI_TEXTBOX::fEdit() {
    if (fWentDown(KEY_RIGHT) && caret < static_cast<int>(text.size()) && caret < maxChars) ++caret;
    if (fWentDown(KEY_LEFT) && caret > 0) --caret;
    if (fWentDown(KEY_BACKSPACE)) fDelete(true);
    if (fWentDown(KEY_DELETE)) fDelete(false);
    if (gInput && static_cast<int>(text.size()) < maxChars && gInput->lastKey != 0 &&
        !KC_INPUT::fIsSpecialKey(gInput->lastKey) && !fWentDown(KEY_LEFT_BUTTON) && !fWentDown(KEY_RIGHT_BUTTON))
        fType();
}

void KC_GUI_TEXTBOX::fType() {
    const char16_t* typed = gInput->typed;
    if (typed[0] == u'.' && typed[1] == u' ') {
        // A key that types ". " at once takes back the two characters before the caret first.
        fLog("del elemtn");
        fDelete(true);
        fDelete(true);
    }
    for (int i = 0; i < 6; ++i) {
        if (typed[i] == 0 || static_cast<int>(text.size()) >= maxChars) continue;
        text.insert(static_cast<size_t>(caret), 1, typed[i]);
        ++caret;
    }
}

void KC_GUI_TEXTBOX::fDraw() {
    if (!background || !font) return;
    background->fDraw();
    const KC_TRANSFORM world = node.fGetWorld();
    const int previousAlignment = font->alignment;
    font->fSetAlignment(1);
    const float left = world.position.x - (width / 2 - width / marginRatio);
    const int pitch = cellWidth + extraSpacing;
    for (size_t i = 0; i < text.size(); ++i)
        font->fDrawGlyph(text[i], left + static_cast<float>(i) * pitch, world.position.y);
    if (hot && caretShown) font->fDrawGlyph('|', left + static_cast<float>(caret) * pitch, world.position.y);
    font->fSetAlignment(previousAlignment);
}

}  // namespace KOR
