#pragma once
// The fixed-pitch text entry of the level editor (kind 2): every character takes one cell as wide as
// the font's line height, and the box holds as many cells as fit inside a margin of width / 20 on
// each side. A press on the box gives it the keyboard and puts the caret in the cell under the
// pointer; a press elsewhere takes the keyboard away.
#include <string>

#include "engine/gui/gui_object.h"
#include "engine/gui/hit_shape.h"

namespace KOR {

class KC_FONT;
class KC_SPRITE;

class KC_GUI_TEXTBOX : public KC_GUI_OBJECT {
public:
    static constexpr int FONT_BUFFER = 600;

    // Makes its own font from a BMFont description file (the page named inside it).
    KC_GUI_TEXTBOX(int id, const char* fontFile, KC_TEXTURE* background);
    // Draws with the caller's font; without one it logs "KC_GUI_TEXTBOX constructor ERROR" and
    // stays without font and background (it then draws nothing).
    KC_GUI_TEXTBOX(int id, KC_FONT* font, KC_TEXTURE* background);
    ~KC_GUI_TEXTBOX() override;

    // Non-zero in the frames of a press on the box and of the release after it.
    int fUpdate() override;
    void fDraw() override;
    // 0 keeps the old value.
    void fSetSize(int newWidth, int newHeight) override;

    std::u16string fGetText() const { return text; }
    // UTF-8.
    std::string fGetTextNarrow() const;
    // Each byte becomes one character; no limit is applied.
    void fSetText(const char* narrow);
    void fAppend(char16_t c);
    void fClear();
    void fTrimRight();
    // Backspace (before the caret) or, with backwards false, Delete (at the caret).
    void fDelete(bool backwards);
    // A new font from a description file; on failure logs "Error loading font." and keeps the old.
    int fReloadFont(const char* fontFile);

    std::u16string text;
    KC_FONT* font = nullptr;
    KC_SPRITE* background = nullptr;
    KC_HIT_SHAPE shape;
    int width = 0, height = 0;
    int cellWidth = 0;
    int extraSpacing = 0;
    int maxChars = 0;
    int marginRatio = 20;
    bool caretShown = true;
    int caret = 0;
    float blinkTimer = 0.0f;

private:
    void fAttachBackground(KC_TEXTURE* texture);
    void fMeasure();
    void fEdit();
    void fType();
    bool _ownsFont = false;
};

}  // namespace KOR
